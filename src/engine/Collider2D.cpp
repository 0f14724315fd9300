#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Collider2D::SetAngle(float degrees) {
  angleDeg = degrees;
  // Exact values for the unturned box, so axis-aligned edges stay exact.
  if (degrees == 0) {
    cosAngle = 1;
    sinAngle = 0;
    return;
  }
  cosAngle = std::cos(degrees * mathf::DEG2RAD);
  sinAngle = std::sin(degrees * mathf::DEG2RAD);
}

Bounds2D Collider2D::Bounds() const {
  Vec2 c = Center();
  Vec2 extent{radius, radius};
  if (shape == ColliderShape::Box) {
    float ac = std::fabs(cosAngle), as = std::fabs(sinAngle);
    extent = {ac * halfSize.x + as * halfSize.y, as * halfSize.x + ac * halfSize.y};
  }
  return {c - extent, c + extent};
}

float Collider2D::Reach() const {
  if (shape == ColliderShape::Circle) return radius;
  // A hair wider, so rounding in a corner never rejects what the exact test accepts.
  return std::sqrt(halfSize.x * halfSize.x + halfSize.y * halfSize.y) * 1.0001f;
}

bool Collider2D::OverlapsCircle(Vec2 center, float r) const {
  if (shape == ColliderShape::Box) return BoxOverlapsCircle(center, r);
  float reach = r + radius;
  return (center - Center()).SqrMagnitude() <= reach * reach;
}

bool Collider2D::BoxOverlapsCircle(Vec2 center, float r) const {
  Vec2 d = center - Center();
  // Into the box's own axes, then the distance to the nearest point of the box.
  float localX = d.x * cosAngle + d.y * sinAngle;
  float localY = -d.x * sinAngle + d.y * cosAngle;
  float outX = localX - std::clamp(localX, -halfSize.x, halfSize.x);
  float outY = localY - std::clamp(localY, -halfSize.y, halfSize.y);
  return outX * outX + outY * outY <= r * r;
}

}  // namespace engine
