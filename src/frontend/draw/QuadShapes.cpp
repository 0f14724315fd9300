/*
 * Computes corner points and texture rectangles for sprites, arrows, panels, fills and lines,
 * keeping no state between calls. Turned shapes go through TurnedCorners and upright ones through
 * RectCorners; both give the corners in the same order, so a quad's texture rectangle fits either.
 * Arrows and panels fill a fixed array and count only the quads they emit.
 */
#include "frontend/draw/QuadShapes.h"

#include <algorithm>
#include <cmath>

namespace draw {

using engine::Vec2;

void TurnedCorners(Vec2 centre, float left, float right, float bottom, float top, float degrees, Vec2 out[4]) {
  float a = degrees * engine::mathf::DEG2RAD, c = std::cos(a), s = std::sin(a);
  const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  for (int i = 0; i < 4; ++i) {
    Vec2 turned{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
    // At 90 degrees the local point (1, 0) becomes (0, 1) and lands one pixel above the centre,
    // hence the minus on y.
    out[i] = {centre.x + turned.x, centre.y - turned.y};
  }
}

void RectCorners(const ScreenRect& r, Vec2 out[4]) {
  out[0] = {r.x, r.y};
  out[1] = {r.x + r.width, r.y};
  out[2] = {r.x + r.width, r.y + r.height};
  out[3] = {r.x, r.y + r.height};
}

Vec2 SquareEdgePoint(float angle) {
  Vec2 d{std::sin(angle), -std::cos(angle)};
  // Stretches the longer component to 0.5, which puts the point on the square's edge. At 45
  // degrees both components are about 0.707, so is the scale, and the result is the corner (1, 0).
  // Sine and cosine are never both zero, so the divisor is not either.
  float scale = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return {0.5f + d.x * scale, 0.5f + d.y * scale};
}

ShapeQuad SpriteQuad(Vec2 centre, Vec2 size, float degrees) {
  ShapeQuad quad;
  TurnedCorners(centre, -size.x / 2, size.x / 2, -size.y / 2, size.y / 2, degrees, quad.corners);
  return quad;
}

ArrowShape ArrowQuads(Vec2 centre, Vec2 size, float degrees) {
  ArrowShape arrow;
  // The length drops its sign while the height keeps it, so only a negative height mirrors the
  // arrow.
  float length = std::abs(size.x), height = size.y;
  if (length <= 0 || height == 0) return arrow;
  // A 100 by 20 arrow gets a head 20 long, with the joint at 30 and the shaft from -50 to 30. At
  // 15 by 20 the head is capped at 15, the joint falls on the left end and no shaft is emitted.
  arrow.head = std::min(std::abs(height), length);
  float left = -length / 2, joint = length / 2 - arrow.head;
  if (joint > left) {
    ShapeQuad& shaft = arrow.quads[arrow.count++];
    TurnedCorners(centre, left, joint, -height / 2, height / 2, degrees, shaft.corners);
    shaft.uv = {0, 0, 0.5f, 1};
  }
  ShapeQuad& head = arrow.quads[arrow.count++];
  TurnedCorners(centre, joint, length / 2, -height / 2, height / 2, degrees, head.corners);
  head.uv = {0.5f, 0, 1, 1};
  return arrow;
}

SlicedShape SlicedQuads(const ScreenRect& r, float borderPixels, bool sliced, int border, int width, int height) {
  SlicedShape shape;
  // Capping at half of each side lets opposite borders meet in a small rectangle instead of
  // overlapping.
  float b = std::min({borderPixels, std::abs(r.width) / 2, std::abs(r.height) / 2});
  if (!sliced || border <= 0 || b <= 0) {
    RectCorners(r, shape.quads[shape.count++].corners);
    return shape;
  }
  float ub = static_cast<float>(border) / static_cast<float>(width);
  float vb = static_cast<float>(border) / static_cast<float>(height);
  // The edges are rounded, not the cell sizes, so neighbouring cells share exactly the same
  // coordinate.
  const float xs[4] = {std::round(r.x), std::round(r.x + b), std::round(r.x + r.width - b), std::round(r.x + r.width)};
  const float ys[4] = {std::round(r.y), std::round(r.y + b), std::round(r.y + r.height - b), std::round(r.y + r.height)};
  const float us[4] = {0, ub, 1 - ub, 1};
  const float vs[4] = {0, vb, 1 - vb, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      ScreenRect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // A middle cell vanishes when the borders meet, so the count can be below nine.
      if (cell.width <= 0 || cell.height <= 0) continue;
      ShapeQuad& quad = shape.quads[shape.count++];
      RectCorners(cell, quad.corners);
      quad.uv = {us[col], vs[row], us[col + 1], vs[row + 1]};
    }
  return shape;
}

bool LinearFillPart(const ScreenRect& r, float amount, bool vertical, bool fromFarSide, LinearFill& out) {
  amount = engine::mathf::Clamp01(amount);
  if (amount <= 0) return false;
  ScreenRect part = r;
  if (vertical) {
    part.height = r.height * amount;
    part.y = fromFarSide ? r.y : r.y + r.height - part.height;
    // The texture is cropped by the same share as the rectangle, so the picture is uncovered
    // rather than squeezed: 0.25 from the bottom shows v from 0.75 to 1.
    out.uv = fromFarSide ? UVRect{0, 0, 1, amount} : UVRect{0, 1 - amount, 1, 1};
  } else {
    part.width = r.width * amount;
    part.x = fromFarSide ? r.x + r.width - part.width : r.x;
    out.uv = fromFarSide ? UVRect{1 - amount, 0, 1, 1} : UVRect{0, 0, amount, 1};
  }
  out.part = part;
  return true;
}

std::vector<Vec2> RadialFanPoints(float amount) {
  amount = engine::mathf::Clamp01(amount);
  if (amount <= 0) return {};
  constexpr int STEPS = 72;
  // A quarter turn takes 18 steps of 5 degrees, giving 19 edge points after the centre.
  int steps = std::max(1, static_cast<int>(std::ceil(STEPS * amount)));
  std::vector<Vec2> points{{0.5f, 0.5f}};
  for (int i = 0; i <= steps; ++i)
    points.push_back(SquareEdgePoint(2 * engine::mathf::PI * amount * static_cast<float>(i) / steps));
  return points;
}

Vec2 RectPoint(const ScreenRect& r, Vec2 uv) { return {r.x + uv.x * r.width, r.y + uv.y * r.height}; }

void PolylineQuads(const std::vector<Vec2>& points, float width, float alpha, PolylineShape& out) {
  out.segments.clear();
  out.joints.clear();
  if (points.size() < 2 || width <= 0) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1], d = b - a;
    float length = d.Magnitude();
    // Repeated points have no direction, and the division below needs a length above zero.
    if (length <= 0) continue;
    // The normal is scaled to half the line width: for a segment from (0, 0) to (10, 0) and width
    // 4 it is (0, 2).
    Vec2 n = Vec2{-d.y, d.x} * (width / 2 / length);
    out.segments.push_back({{a + n, b + n, b - n, a - n}, {0.25f, 0.25f, 0.75f, 0.75f}});
  }
  // Overlapping discs would show through translucent lines.
  if (alpha < 0.99f) return;
  for (size_t i = 1; i + 1 < points.size(); ++i) out.joints.push_back(points[i]);
}

}  // namespace draw
