/*
 * Holds the vector, quaternion and colour operations that need branches or trigonometry. Rotations
 * are built from an axis and angle, chained by quaternion products and read back as degrees.
 * Inputs at the edge of a formula, such as tiny vectors or out-of-range floats, get a fixed
 * result.
 */
#include "engine/Math.h"

#include <climits>

namespace engine {

Vec2 Vec2::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? *this / m : Vec2{};
}

Vec3 Vec3::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? *this / m : Vec3{};
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = deg * mathf::DEG2RAD * 0.5f;
  float s = std::sin(half);
  // Half angles, as quaternions need: 90 degrees around z gives about {0, 0, 0.707, 0.707}.
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Applied z first, then x, then y, as the usual engine convention.
Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

static float Wrap360(float deg) {
  // fmod keeps the sign of its input: -450 gives -90, then 270.
  float r = std::fmod(deg, 360.f);
  return r < 0 ? r + 360.f : r;
}

Vec3 Quat::EulerAngles() const {
  float sinX = 2.f * (w * x - y * z);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  float ex = std::fabs(sinX) >= 1.f ? std::copysign(mathf::PI / 2, sinX) : std::asin(sinX);
  float ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
  float ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
  return {Wrap360(ex * mathf::RAD2DEG), Wrap360(ey * mathf::RAD2DEG), Wrap360(ez * mathf::RAD2DEG)};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b takes the shorter arc.
  if (dot < 0) { b = {-b.x, -b.y, -b.z, -b.w}; dot = -dot; }
  // Nearly equal rotations would divide by a sine close to zero, so blend linearly and
  // renormalize.
  if (dot > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / n, r.y / n, r.z / n, r.w / n};
  }
  float theta = std::acos(dot);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Color Color::Lerp(Color a, Color b, float t) {
  t = mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

int mathf::TruncateToInt(float v) {
  if (std::isnan(v)) return 0;
  // INT_MAX has no exact float, so the test uses 2^31, the first float above it.
  if (v >= 2147483648.f) return INT_MAX;
  if (v < -2147483648.f) return INT_MIN;
  return static_cast<int>(v);
}

int mathf::RoundToInt(float v) { return TruncateToInt(std::nearbyint(v)); }

}  // namespace engine
