#pragma once
// One collider's shape, placement and filter data, with the exact overlap tests.
// Touching counts as overlapping: the tests compare with <=.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

enum class ColliderShape : uint8_t { Circle, Box };

struct Bounds2D {
  Vec2 min;
  Vec2 max;
};

struct Collider2D {
  ColliderShape shape = ColliderShape::Circle;
  int layer = 0;
  bool enabled = true;
  Vec2 position;   // set by the owner, usually its transform's x, y
  Vec2 offset;     // centre relative to position, in world axes
  float radius = 0;  // circle
  Vec2 halfSize;     // box
  float angleDeg = 0;  // box turn about z around its centre
  float cosAngle = 1;
  float sinAngle = 0;
  uint64_t userTag = 0;
  uint64_t serial = 0;  // creation order: the order queries report in

  Vec2 Center() const { return position + offset; }
  void SetAngle(float degrees);
  Bounds2D Bounds() const;
  // A radius around Center() that holds the whole shape.
  float Reach() const;
  // Does the circle (center, r) touch or overlap this collider? r = 0 is a point test.
  bool OverlapsCircle(Vec2 center, float r) const;

 private:
  bool BoxOverlapsCircle(Vec2 center, float r) const;
};

}  // namespace engine
