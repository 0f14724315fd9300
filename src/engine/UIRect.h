#pragma once
// A rectangle in canvas units: origin at the bottom-left of the canvas, y up.
#include "engine/Math.h"

namespace engine {

struct UIRect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // The point at normalised coordinates (0,0 bottom-left, 1,1 top-right).
  constexpr Vec2 PointAt(Vec2 normalized) const { return {x + width * normalized.x, y + height * normalized.y}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  constexpr bool operator==(const UIRect&) const = default;
};

}  // namespace engine
