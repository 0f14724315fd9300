/*
 * Gives each tweenable type its blend between two values and its sum with a relative end, as
 * overloads of two names.
 */
#include "engine/TweenInterpolation.h"

namespace engine {

float TweenInterpolate(float from, float to, float t) { return mathf::LerpUnclamped(from, to, t); }
Vec2 TweenInterpolate(Vec2 from, Vec2 to, float t) { return Vec2::Lerp(from, to, t); }
Vec3 TweenInterpolate(Vec3 from, Vec3 to, float t) { return Vec3::Lerp(from, to, t); }
Color TweenInterpolate(Color from, Color to, float t) { return Color::Lerp(from, to, t); }
Quat TweenInterpolate(Quat from, Quat to, float t) { return Quat::Slerp(from, to, t); }

float TweenOffset(float start, float by) { return start + by; }
Vec2 TweenOffset(Vec2 start, Vec2 by) { return start + by; }
Vec3 TweenOffset(Vec3 start, Vec3 by) { return start + by; }
Color TweenOffset(Color start, Color by) {
  // Channels are summed one by one, alpha included, with no clamp here: red 0.8 by 0.5 asks for
  // 1.3.
  return {start.r + by.r, start.g + by.g, start.b + by.b, start.a + by.a};
}
// Quaternion products do not commute, so swapping the operands would give a different turn.
Quat TweenOffset(Quat start, Quat by) { return start * by; }

}  // namespace engine
