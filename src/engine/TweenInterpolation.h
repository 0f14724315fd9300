#pragma once
// How each tweenable type moves between two values and how a relative end is added.
// Progress may leave [0, 1] for overshooting easings; colours stay clamped.
#include "engine/Math.h"

namespace engine {

float TweenInterpolate(float from, float to, float t);
Vec2 TweenInterpolate(Vec2 from, Vec2 to, float t);
Vec3 TweenInterpolate(Vec3 from, Vec3 to, float t);
Color TweenInterpolate(Color from, Color to, float t);
Quat TweenInterpolate(Quat from, Quat to, float t);  // shortest arc

float TweenOffset(float start, float by);
Vec2 TweenOffset(Vec2 start, Vec2 by);
Vec3 TweenOffset(Vec3 start, Vec3 by);
Color TweenOffset(Color start, Color by);
Quat TweenOffset(Quat start, Quat by);  // turns the start further by `by`

}  // namespace engine
