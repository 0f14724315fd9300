#pragma once
// Rectangles on the screen (pixels, y down) and in a texture (0..1), as both frontends
// draw them.
#include "engine/Math.h"

namespace draw {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;  // top-left corner, y down
  engine::Vec2 Centre() const { return {x + width / 2, y + height / 2}; }
};

struct UVRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Four corners clockwise on the screen from the top-left, and the part of the texture
// they show.
struct ShapeQuad {
  engine::Vec2 corners[4];
  UVRect uv;
};

}  // namespace draw
