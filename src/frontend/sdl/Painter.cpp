/*
 * Turns sprites and shapes into textured triangles for SDL_RenderGeometry. The draw helpers work
 * out the corners and texture coordinates; the code here picks the texture for the size on screen
 * and submits the result with one tint. Nearly everything ends in Quad, while the radial fill
 * sends its own triangle fan. Draw order is call order, so later shapes cover earlier ones.
 */
#include "frontend/sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Color;
using engine::Vec2;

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
  // Two triangles share the diagonal from corner 0 to corner 2, so the corners must run around the
  // outline in order, matching the texture coordinates above.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, texture, v, 4, indices, 6);
}

void Painter::DrawSprite(const Sprite& sprite, Vec2 centre, Vec2 size, float degrees, Color color) {
  if (sprite.style == SpriteStyle::Arrow) return DrawArrow(sprite, centre, size, degrees, color);
  Quad(sprite.TextureFor(size.x, size.y), draw::SpriteQuad(centre, size, degrees), color);
}

void Painter::DrawArrow(const Sprite& sprite, Vec2 centre, Vec2 size, float degrees, Color color) {
  draw::ArrowShape arrow = draw::ArrowQuads(centre, size, degrees);
  if (arrow.count == 0) return;
  // The texture is picked by twice the head's length, not by the arrow's whole length, so
  // stretching only the shaft keeps the same choice: a head of 10 asks for a width of 20.
  SDL_Texture* texture = sprite.TextureFor(arrow.head * 2, size.y);
  for (int i = 0; i < arrow.count; ++i) Quad(texture, arrow.quads[i], color);
}

void Painter::DrawSliced(const Sprite& sprite, const ScreenRect& r, float borderPixels, Color color) {
  draw::SlicedShape shape = draw::SlicedQuads(r, borderPixels, sprite.style == SpriteStyle::Sliced, sprite.border,
                                              sprite.Width(), sprite.Height());
  for (int i = 0; i < shape.count; ++i) Quad(sprite.FullTexture(), shape.quads[i], color);
}

void Painter::DrawFilledLinear(const Sprite& sprite, const ScreenRect& r, float amount, bool vertical, bool fromFarSide,
                               float borderPixels, Color color) {
  draw::LinearFill fill;
  if (!draw::LinearFillPart(r, amount, vertical, fromFarSide, fill)) return;
  // Sliced sprites are laid out anew in the smaller rectangle, so their borders keep their size
  // while the bar shrinks.
  if (sprite.style == SpriteStyle::Sliced) return DrawSliced(sprite, fill.part, borderPixels, color);
  Vec2 corners[4];
  draw::RectCorners(fill.part, corners);
  Quad(sprite.TextureFor(fill.part.width, fill.part.height), corners, fill.uv, color);
}

void Painter::DrawFilledRadial(const Sprite& sprite, const ScreenRect& r, float amount, Color color) {
  // This path bypasses Quad, so it needs its own test for invisible colours.
  if (color.a <= 0) return;
  std::vector<Vec2> fan = draw::RadialFanPoints(amount);
  if (fan.empty()) return;
  SDL_Color c = ToSdlColor(color);
  std::vector<SDL_Vertex> vertices;
  for (Vec2 uv : fan) {
    // Each fan point serves as both position and texture coordinate, so the sprite is cut by the
    // sweep and not squeezed.
    Vec2 p = draw::RectPoint(r, uv);
    vertices.push_back(SDL_Vertex{{p.x, p.y}, c, {uv.x, uv.y}});
  }
  std::vector<int> indices;
  // All triangles start at point 0: five points give (0,1,2), (0,2,3) and (0,3,4), and fewer than
  // three give none.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(_renderer, sprite.TextureFor(r.width, r.height), vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

void Painter::DrawTexture(SDL_Texture* texture, const ScreenRect& rect, Color color) {
  Vec2 corners[4];
  draw::RectCorners(rect, corners);
  Quad(texture, corners, {}, color);
}

void Painter::FillRect(const Sprite& white, const ScreenRect& rect, Color color) {
  DrawTexture(white.FullTexture(), rect, color);
}

void Painter::DrawPolyline(const Sprite& white, const Sprite& disc, const std::vector<Vec2>& points, float width,
                           Color color) {
  draw::PolylineQuads(points, width, color.a, _polyline);
  for (const auto& segment : _polyline.segments) Quad(white.FullTexture(), segment, color);
  // Joints are drawn after all segments, so the discs cover the gaps where two segments meet at an
  // angle.
  for (Vec2 joint : _polyline.joints) DrawSprite(disc, joint, {width, width}, 0, color);
}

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
