#pragma once
// The geometry of what the frontends draw, as quads in screen pixels (y down): turned
// sprites, arrows, nine-sliced panels, linear and radial fills, polylines. Rotations are
// counter-clockwise as seen on the screen, like the world's and the canvas' z rotations.
// Only arithmetic: each frontend hands the quads to its own renderer.
#include <vector>

#include "frontend/draw/ScreenRect.h"

namespace draw {

// Corners of a rectangle around `centre`: local offsets y up, turned, then put on the
// screen with y down. Order: top-left, top-right, bottom-right, bottom-left.
void TurnedCorners(engine::Vec2 centre, float left, float right, float bottom, float top, float degrees,
                   engine::Vec2 out[4]);
void RectCorners(const ScreenRect& rect, engine::Vec2 out[4]);
// Where a ray from the centre at `angle` (radians, 0 = up, clockwise) leaves the unit square.
engine::Vec2 SquareEdgePoint(float angle);

// A sprite centred at `centre`, `size` pixels, turned by `degrees`; a negative size mirrors it.
ShapeQuad SpriteQuad(engine::Vec2 centre, engine::Vec2 size, float degrees);

// An arrow texture: its head is the right square, kept square at the drawn height; the
// shaft (the left half) stretches over the rest. `head` is the head's drawn length.
struct ArrowShape {
  ShapeQuad quads[2];
  int count = 0;
  float head = 0;
};
ArrowShape ArrowQuads(engine::Vec2 centre, engine::Vec2 size, float degrees);

// Nine cells that keep the corners `borderPixels` large, on whole pixels (a software
// rasteriser can leave a hairline between cells meeting at a fraction of a pixel); one
// quad over the rectangle when the sprite is not sliced or there is no border.
struct SlicedShape {
  ShapeQuad quads[9];
  int count = 0;
};
SlicedShape SlicedQuads(const ScreenRect& rect, float borderPixels, bool sliced, int spriteBorder, int spriteWidth,
                        int spriteHeight);

// Part of the rectangle uncovered from one side, and the part of the texture it shows
// (a sliced sprite is drawn sliced over the part instead). Vertical fills grow from the
// bottom unless they start at the top. False when nothing shows.
struct LinearFill {
  ScreenRect part;
  UVRect uv;
};
bool LinearFillPart(const ScreenRect& rect, float amount, bool vertical, bool fromFarSide, LinearFill& out);

// A clockwise sweep from the top covering `amount` of a full turn: texture points of a
// triangle fan, the centre first; empty when nothing shows.
std::vector<engine::Vec2> RadialFanPoints(float amount);
// A texture point of the rectangle on the screen.
engine::Vec2 RectPoint(const ScreenRect& rect, engine::Vec2 uv);

// A polyline `width` pixels wide: one quad per segment (from the middle of a white
// texture), and round joints (discs `width` across) where overlapping alpha would not show.
struct PolylineShape {
  std::vector<ShapeQuad> segments;
  std::vector<engine::Vec2> joints;
};
void PolylineQuads(const std::vector<engine::Vec2>& points, float width, float alpha, PolylineShape& out);

}  // namespace draw
