#pragma once
// The local date and time the game reads (dates, the rating prompt's cooldown,
// offline earning). Behind an interface so a scenario can fix it and move it on.
#include "engine/DateTime.h"
#include "engine/Ref.h"

namespace engine {

class IWallClock : public Object {
 public:
  // Local time now.
  virtual DateTime Now() const = 0;
};

}  // namespace engine
