#pragma once
// The octagon around a sprite's visible texels (alpha > 0), in texture coordinates
// (0..1, y down), clockwise from the top edge's left end. Drawing the octagon instead of
// the whole rectangle leaves out the clear corners of discs, rings and padded art: the
// same picture for fewer filled pixels, which is what a software rasteriser pays for.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace draw {

struct SpriteOutline {
  engine::Vec2 points[8];
  int count = 0;  // 0: nothing visible; 8 otherwise (neighbours may coincide)
};

// `rgba` holds width * height texels, rows from the top. The octagon keeps a texel's
// margin around what shows, for the bilinear filter's reach.
SpriteOutline TightOutline(const std::vector<uint8_t>& rgba, int width, int height);

// A texture point of the parallelogram `corners` (top-left, top-right, bottom-right,
// bottom-left) on the screen.
engine::Vec2 CornerPoint(const engine::Vec2 corners[4], engine::Vec2 uv);

}  // namespace draw
