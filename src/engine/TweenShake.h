#pragma once
// Shakes a position in the x-y plane around where it stood when the shake started
// and puts it back there exactly at the end. Directions come from the given stream
// (the scene's cosmetic one), drawn when the shake starts.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Tween.h"

namespace engine {

struct ShakeSettings {
  float strength = 1;    // largest offset, world units
  int vibrato = 10;      // direction changes per second; 0 gives one push out and back
  float randomness = 90; // degrees a new direction may stray from the opposite of the last
  bool fadeOut = true;   // offsets shrink towards the end
  bool snapping = false; // round the shaken x and y to whole units
};

class TweenShake final : public Tween {
 public:
  using Getter = std::function<Vec3()>;
  using Setter = std::function<void(Vec3)>;

  TweenShake(Getter getter, Setter setter, float duration, ShakeSettings settings, Random& random,
             LivenessToken guard);

 protected:
  void Startup() override;
  void Render(int64_t iteration, double local) override;

 private:
  Vec2 OffsetAt(float progress) const;
  Vec3 Place(Vec2 offset) const;

  Getter _getter;
  Setter _setter;
  ShakeSettings _settings;
  Random& _random;
  int _pointCount;
  std::vector<Vec2> _points;  // the offsets visited in turn before returning to zero
  Vec3 _start{};
};

}  // namespace engine
