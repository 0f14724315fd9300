#include "frontend/sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Color;
using engine::Vec2;

namespace {

// Corners of a rectangle around `centre`: local offsets are y up, turned, then put on
// the screen with y down. Order: top-left, top-right, bottom-right, bottom-left.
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

SDL_Color ToSdlColor(Color color) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void Painter::Quad(SDL_Texture* texture, const Vec2 corners[4], const UVRect& uv, Color color) {
  if (color.a <= 0) return;
  SDL_Color c = ToSdlColor(color);
  const SDL_FPoint tex[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, c, tex[i]};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, texture, v, 4, indices, 6);
}

void Painter::DrawSprite(const Sprite& sprite, Vec2 centre, Vec2 size, float degrees, Color color) {
  if (sprite.style == SpriteStyle::Arrow) return DrawArrow(sprite, centre, size, degrees, color);
  Vec2 corners[4];
  TurnedCorners(centre, -size.x / 2, size.x / 2, -size.y / 2, size.y / 2, degrees, corners);
  Quad(sprite.TextureFor(size.x, size.y), corners, {}, color);
}

// The head is the texture's right square, kept square at the drawn height; the shaft
// (the left half) stretches over the rest.
void Painter::DrawArrow(const Sprite& sprite, Vec2 centre, Vec2 size, float degrees, Color color) {
  float length = std::abs(size.x), height = size.y;
  if (length <= 0 || height == 0) return;
  float head = std::min(std::abs(height), length);
  float left = -length / 2, joint = length / 2 - head;
  SDL_Texture* texture = sprite.TextureFor(head * 2, height);
  Vec2 corners[4];
  if (joint > left) {
    TurnedCorners(centre, left, joint, -height / 2, height / 2, degrees, corners);
    Quad(texture, corners, {0, 0, 0.5f, 1}, color);
  }
  TurnedCorners(centre, joint, length / 2, -height / 2, height / 2, degrees, corners);
  Quad(texture, corners, {0.5f, 0, 1, 1}, color);
}

void Painter::DrawSliced(const Sprite& sprite, const ScreenRect& r, float borderPixels, Color color) {
  float b = std::min({borderPixels, std::abs(r.width) / 2, std::abs(r.height) / 2});
  if (sprite.style != SpriteStyle::Sliced || sprite.border <= 0 || b <= 0) {
    Vec2 corners[4];
    RectCorners(r, corners);
    return Quad(sprite.FullTexture(), corners, {}, color);
  }
  float ub = static_cast<float>(sprite.border) / static_cast<float>(sprite.Width());
  float vb = static_cast<float>(sprite.border) / static_cast<float>(sprite.Height());
  // Whole pixels: the software rasteriser can leave a hairline between cells that
  // meet at a fraction of a pixel.
  const float xs[4] = {std::round(r.x), std::round(r.x + b), std::round(r.x + r.width - b), std::round(r.x + r.width)};
  const float ys[4] = {std::round(r.y), std::round(r.y + b), std::round(r.y + r.height - b), std::round(r.y + r.height)};
  const float us[4] = {0, ub, 1 - ub, 1};
  const float vs[4] = {0, vb, 1 - vb, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      ScreenRect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (cell.width <= 0 || cell.height <= 0) continue;
      Vec2 corners[4];
      RectCorners(cell, corners);
      Quad(sprite.FullTexture(), corners, {us[col], vs[row], us[col + 1], vs[row + 1]}, color);
    }
}

void Painter::DrawFilledLinear(const Sprite& sprite, const ScreenRect& r, float amount, bool vertical, bool fromFarSide,
                               float borderPixels, Color color) {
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
  if (sprite.style == SpriteStyle::Sliced) return DrawSliced(sprite, part, borderPixels, color);
  Vec2 corners[4];
  RectCorners(part, corners);
  UVRect uv;
  if (vertical) uv = fromFarSide ? UVRect{0, 0, 1, amount} : UVRect{0, 1 - amount, 1, 1};
  else uv = fromFarSide ? UVRect{1 - amount, 0, 1, 1} : UVRect{0, 0, amount, 1};
  Quad(sprite.TextureFor(part.width, part.height), corners, uv, color);
}

void Painter::DrawFilledRadial(const Sprite& sprite, const ScreenRect& r, float amount, Color color) {
  amount = engine::mathf::Clamp01(amount);
  if (amount <= 0 || color.a <= 0) return;
  constexpr int STEPS = 72;
  int steps = std::max(1, static_cast<int>(std::ceil(STEPS * amount)));
  SDL_Color c = ToSdlColor(color);
  auto vertex = [&](Vec2 uv) {
    return SDL_Vertex{{r.x + uv.x * r.width, r.y + uv.y * r.height}, c, {uv.x, uv.y}};
  };
  std::vector<SDL_Vertex> vertices{vertex({0.5f, 0.5f})};
  for (int i = 0; i <= steps; ++i)
    vertices.push_back(vertex(SquareEdgePoint(2 * engine::mathf::PI * amount * static_cast<float>(i) / steps)));
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(_renderer, sprite.TextureFor(r.width, r.height), vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

void Painter::DrawTexture(SDL_Texture* texture, const ScreenRect& rect, Color color) {
  Vec2 corners[4];
  RectCorners(rect, corners);
  Quad(texture, corners, {}, color);
}

void Painter::FillRect(const Sprite& white, const ScreenRect& rect, Color color) {
  DrawTexture(white.FullTexture(), rect, color);
}

void Painter::DrawPolyline(const Sprite& white, const Sprite& disc, const std::vector<Vec2>& points, float width,
                           Color color) {
  if (points.size() < 2 || width <= 0) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1], d = b - a;
    float length = d.Magnitude();
    if (length <= 0) continue;
    Vec2 n = Vec2{-d.y, d.x} * (width / 2 / length);
    const Vec2 corners[4] = {a + n, b + n, b - n, a - n};
    Quad(white.FullTexture(), corners, {0.25f, 0.25f, 0.75f, 0.75f}, color);
  }
  // Joints only where overlapping alpha would not show.
  if (color.a < 0.99f) return;
  for (size_t i = 1; i + 1 < points.size(); ++i) DrawSprite(disc, points[i], {width, width}, 0, color);
}

}  // namespace frontend

namespace frontend {

void Painter::SetClip(const std::optional<ScreenRect>& rect) {
  if (!rect) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  SDL_Rect clip{static_cast<int>(std::floor(rect->x)), static_cast<int>(std::floor(rect->y)),
                static_cast<int>(std::ceil(rect->width)), static_cast<int>(std::ceil(rect->height))};
  SDL_RenderSetClipRect(_renderer, &clip);
}

}  // namespace frontend
