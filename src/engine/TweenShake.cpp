/*
 * Draws a set of random offsets when the shake starts and then moves the position along them.
 * Startup() has to run before Render(), as it reads the start position and fills the points that
 * OffsetAt() blends between. Rendering draws no random numbers, so the same progress gives the
 * same position.
 */
#include "engine/TweenShake.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Vibrato 10 over 0.5 s gives 5 points; a vibrato or duration of 0 still gives 1, so there is a
// point to visit.
TweenShake::TweenShake(Getter getter, Setter setter, float duration, ShakeSettings settings, Random& random,
                       LivenessToken guard)
    : Tween(duration, std::move(guard)),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _settings(settings),
      _random(random),
      _pointCount(std::max(1, static_cast<int>(std::lround(std::max(0, settings.vibrato) * std::max(0.f, duration))))) {
  _settings.randomness = std::clamp(_settings.randomness, 0.f, 180.f);
  _points.reserve(static_cast<size_t>(_pointCount));  // filled at start, never grown per frame
  SetEase(Ease::Linear);  // the points already shape the motion
}

void TweenShake::Startup() {
  _start = _getter();
  _points.clear();
  float angle = _random.Range(0.f, 360.f);
  for (int k = 0; k < _pointCount; ++k) {
    // With randomness 90 the direction turns by 90 to 270 degrees; with 0 it swings to and fro
    // along one line.
    if (k > 0) angle += 180.f + _random.Range(-_settings.randomness, _settings.randomness);
    float fade = _settings.fadeOut ? static_cast<float>(_pointCount - k) / static_cast<float>(_pointCount) : 1.f;
    float length = _settings.strength * fade;
    float radians = angle * mathf::DEG2RAD;
    _points.push_back({std::cos(radians) * length, std::sin(radians) * length});
  }
}

void TweenShake::Render(int64_t iteration, double local) {
  float p = EasedProgress(iteration, local);
  // The ends give back the start unrounded, even with snapping on.
  if (p <= 0 || p >= 1) {
    _setter(_start);
    return;
  }
  _setter(Place(OffsetAt(p)));
}

// The motion runs start -> point 0 -> ... -> last point -> start in equal time slices.
Vec2 TweenShake::OffsetAt(float progress) const {
  float slices = static_cast<float>(_pointCount + 1);
  float scaled = progress * slices;
  // Five points make six slices: progress 0.25 scales to 1.5, halfway from point 0 to point 1. The
  // min keeps a product that reaches 6 from indexing past the last point.
  int slice = std::min(static_cast<int>(scaled), _pointCount);
  Vec2 from = slice == 0 ? Vec2{} : _points[static_cast<size_t>(slice - 1)];
  Vec2 to = slice < _pointCount ? _points[static_cast<size_t>(slice)] : Vec2{};
  return Vec2::Lerp(from, to, scaled - static_cast<float>(slice));
}

Vec3 TweenShake::Place(Vec2 offset) const {
  Vec3 p{_start.x + offset.x, _start.y + offset.y, _start.z};
  if (_settings.snapping) {
    p.x = std::round(p.x);
    p.y = std::round(p.y);
  }
  return p;
}

}  // namespace engine
