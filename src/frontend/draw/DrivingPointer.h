#pragma once
// One pointer drives the game's finger 0: the first to go down while none is down is
// followed until it lifts, and every other one (a second finger, the mouse during a
// touch) is ignored. Both frontends feed their pointer events through it, in viewport
// pixels; each finger is marked over the UI when the UI takes the point.
#include <cstdint>
#include <optional>

#include "engine/Scene.h"

namespace draw {

class DrivingPointer {
 public:
  enum class Phase { Down, Move, Up };
  // The mouse's pointer id; touches use their own (never negative) ids.
  static constexpr int64_t MOUSE = -1;

  void Feed(engine::Scene& scene, int64_t pointer, Phase phase, engine::Vec2 screen);
  bool Follows(int64_t pointer) const { return _active == pointer; }

 private:
  std::optional<int64_t> _active;
};

}  // namespace draw
