#include "frontend/web/WebPainter.h"

#include <algorithm>
#include <cmath>

namespace webfront {

using engine::Color;
using engine::Vec2;

namespace {

// Corners of a rectangle around `centre`: local offsets y up, turned, then put on the
// screen with y down. Order: top-left, top-right, bottom-right, bottom-left.
void TurnedCorners(Vec2 centre, float left, float right, float bottom, float top, float degrees, Vec2 out[4]) {
  float a = degrees * engine::mathf::DEG2RAD, c = std::cos(a), s = std::sin(a);
  const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  for (int i = 0; i < 4; ++i) {
    Vec2 turned{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
    out[i] = {centre.x + turned.x, centre.y - turned.y};
  }
}

void RectCorners(const ScreenRect& r, Vec2 out[4]) {
  out[0] = {r.x, r.y};
  out[1] = {r.x + r.width, r.y};
  out[2] = {r.x + r.width, r.y + r.height};
  out[3] = {r.x, r.y + r.height};
}

// Where a ray from the centre at `angle` (radians, 0 = up, clockwise) leaves the unit square.
Vec2 SquareEdgePoint(float angle) {
  Vec2 d{std::sin(angle), -std::cos(angle)};
  float scale = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return {0.5f + d.x * scale, 0.5f + d.y * scale};
}

}  // namespace

void WebPainter::Quad(GLuint texture, const Vec2 corners[4], float u0, float v0, float u1, float v1, Color color) {
  const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  _batch.Quad(texture, corners, uv, color);
}

void WebPainter::DrawSprite(const WebSprite& sprite, Vec2 centre, Vec2 size, float degrees, Color color) {
  if (sprite.kind == SpriteKind::Arrow) return DrawArrow(sprite, centre, size, degrees, color);
  Vec2 corners[4];
  TurnedCorners(centre, -size.x / 2, size.x / 2, -size.y / 2, size.y / 2, degrees, corners);
  Quad(sprite.texture.Id(), corners, 0, 0, 1, 1, color);
}

// The head is the texture's right square, kept square at the drawn height; the shaft
// (the left half) stretches over the rest.
void WebPainter::DrawArrow(const WebSprite& sprite, Vec2 centre, Vec2 size, float degrees, Color color) {
  float length = std::abs(size.x), height = size.y;
  if (length <= 0 || height == 0) return;
  float head = std::min(std::abs(height), length);
  float left = -length / 2, joint = length / 2 - head;
  Vec2 corners[4];
  if (joint > left) {
    TurnedCorners(centre, left, joint, -height / 2, height / 2, degrees, corners);
    Quad(sprite.texture.Id(), corners, 0, 0, 0.5f, 1, color);
  }
  TurnedCorners(centre, joint, length / 2, -height / 2, height / 2, degrees, corners);
  Quad(sprite.texture.Id(), corners, 0.5f, 0, 1, 1, color);
}

void WebPainter::DrawSliced(const WebSprite& sprite, const ScreenRect& r, float borderPixels, Color color) {
  float b = std::min({borderPixels, std::abs(r.width) / 2, std::abs(r.height) / 2});
  Vec2 corners[4];
  if (sprite.kind != SpriteKind::Sliced || sprite.border <= 0 || b <= 0) {
    RectCorners(r, corners);
    return Quad(sprite.texture.Id(), corners, 0, 0, 1, 1, color);
  }
  float ub = static_cast<float>(sprite.border) / static_cast<float>(sprite.Width());
  float vb = static_cast<float>(sprite.border) / static_cast<float>(sprite.Height());
  const float xs[4] = {std::round(r.x), std::round(r.x + b), std::round(r.x + r.width - b), std::round(r.x + r.width)};
  const float ys[4] = {std::round(r.y), std::round(r.y + b), std::round(r.y + r.height - b), std::round(r.y + r.height)};
  const float us[4] = {0, ub, 1 - ub, 1};
  const float vs[4] = {0, vb, 1 - vb, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      ScreenRect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (cell.width <= 0 || cell.height <= 0) continue;
      RectCorners(cell, corners);
      Quad(sprite.texture.Id(), corners, us[col], vs[row], us[col + 1], vs[row + 1], color);
    }
}

void WebPainter::DrawFilledLinear(const WebSprite& sprite, const ScreenRect& r, float amount, bool vertical,
                                  bool fromFarSide, float borderPixels, Color color) {
  amount = engine::mathf::Clamp01(amount);
  if (amount <= 0) return;
  ScreenRect part = r;
  if (vertical) {
    part.height = r.height * amount;
    // Vertical fills grow from the bottom unless they start at the top.
    part.y = fromFarSide ? r.y : r.y + r.height - part.height;
  } else {
    part.width = r.width * amount;
    part.x = fromFarSide ? r.x + r.width - part.width : r.x;
  }
  if (sprite.kind == SpriteKind::Sliced) return DrawSliced(sprite, part, borderPixels, color);
  Vec2 corners[4];
  RectCorners(part, corners);
  if (vertical) {
    if (fromFarSide) return Quad(sprite.texture.Id(), corners, 0, 0, 1, amount, color);
    return Quad(sprite.texture.Id(), corners, 0, 1 - amount, 1, 1, color);
  }
  if (fromFarSide) return Quad(sprite.texture.Id(), corners, 1 - amount, 0, 1, 1, color);
  Quad(sprite.texture.Id(), corners, 0, 0, amount, 1, color);
}

void WebPainter::DrawFilledRadial(const WebSprite& sprite, const ScreenRect& r, float amount, Color color) {
  amount = engine::mathf::Clamp01(amount);
  if (amount <= 0 || color.a <= 0) return;
  constexpr int STEPS = 72;
  int steps = std::max(1, static_cast<int>(std::ceil(STEPS * amount)));
  auto vertex = [&](Vec2 uv) {
    return Vertex{r.x + uv.x * r.width, r.y + uv.y * r.height, uv.x, uv.y, color.r, color.g, color.b, color.a};
  };
  Vertex centre = vertex({0.5f, 0.5f});
  Vertex last = vertex(SquareEdgePoint(0));
  for (int i = 1; i <= steps; ++i) {
    Vertex next = vertex(SquareEdgePoint(2 * engine::mathf::PI * amount * static_cast<float>(i) / steps));
    _batch.Triangle(sprite.texture.Id(), centre, last, next);
    last = next;
  }
}

void WebPainter::DrawTexture(GLuint texture, const ScreenRect& rect, Color color) {
  Vec2 corners[4];
  RectCorners(rect, corners);
  Quad(texture, corners, 0, 0, 1, 1, color);
}

void WebPainter::DrawPolyline(const WebSprite& white, const WebSprite& disc, const std::vector<Vec2>& points,
                              float width, Color color) {
  if (points.size() < 2 || width <= 0) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1], d = b - a;
    float length = d.Magnitude();
    if (length <= 0) continue;
    Vec2 n = Vec2{-d.y, d.x} * (width / 2 / length);
    const Vec2 corners[4] = {a + n, b + n, b - n, a - n};
    Quad(white.texture.Id(), corners, 0.25f, 0.25f, 0.75f, 0.75f, color);
  }
  // Joints only where overlapping alpha would not show.
  if (color.a < 0.99f) return;
  for (size_t i = 1; i + 1 < points.size(); ++i) DrawSprite(disc, points[i], {width, width}, 0, color);
}

}  // namespace webfront
