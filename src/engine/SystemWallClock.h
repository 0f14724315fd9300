#pragma once
// The device's own clock.
#include "engine/IWallClock.h"

namespace engine {

class SystemWallClock : public IWallClock {
 public:
  DateTime Now() const override { return DateTime::Now(); }
};

}  // namespace engine
