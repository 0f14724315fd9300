#pragma once
// A clock that stands still until told to move: scenarios and tests set the local
// time and advance it by whole seconds without running frames.
#include <string>
#include <optional>

#include "engine/IWallClock.h"

namespace engine {

class FixedWallClock : public IWallClock {
 public:
  explicit FixedWallClock(DateTime now) : _now(now) {}
  DateTime Now() const override { return _now; }
  void Set(DateTime now) { _now = now; }
  void Advance(double seconds);

  // "2026-12-24T10:00:00" as local time; none when malformed or out of range.
  static std::optional<DateTime> ParseLocal(const std::string& text);

 private:
  DateTime _now;
};

}  // namespace engine
