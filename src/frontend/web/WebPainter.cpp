/*
 * Turns sprites, panels, fills and lines into textured quads and triangles for the batch. Each
 * method gets its geometry from a draw:: helper, pairs it with texture coordinates and a colour,
 * and submits it under the sprite's texture. Rectangular pieces go through Quad, while outlined
 * sprites and radial fills are cut into triangle fans. The sprite's kind picks the path where
 * shapes differ.
 */
#include "frontend/web/WebPainter.h"

namespace webfront {

using engine::Color;
using engine::Vec2;

void WebPainter::DrawSprite(const WebSprite& sprite, Vec2 centre, Vec2 size, float degrees, Color color) {
  if (sprite.kind != SpriteKind::Arrow) return Outlined(sprite, draw::SpriteQuad(centre, size, degrees), color);
  draw::ArrowShape arrow = draw::ArrowQuads(centre, size, degrees);
  for (int i = 0; i < arrow.count; ++i) Quad(sprite.texture.Id(), arrow.quads[i], color);
}

// Only the octagon around the visible texels: the same pixels for less fill.
void WebPainter::Outlined(const WebSprite& sprite, const draw::ShapeQuad& quad, Color color) {
  const draw::SpriteOutline& outline = sprite.outline;
  // A fan needs three points, and a fully transparent sprite would cost fill for nothing.
  if (color.a <= 0 || outline.count < 3) return;
  auto vertex = [&](Vec2 uv) {
    // One outline point serves as texture coordinate and, mapped through the quad's corners, as
    // position, so trimming the sprite does not shift or stretch its picture.
    Vec2 p = draw::CornerPoint(quad.corners, uv);
    return Vertex{p.x, p.y, uv.x, uv.y, color.r, color.g, color.b, color.a};
  };
  Vertex first = vertex(outline.points[0]), last = vertex(outline.points[1]);
  // Each triangle shares the first point and the previous edge's end, so n points give n - 2
  // triangles: six for an octagon.
  for (int i = 2; i < outline.count; ++i) {
    Vertex next = vertex(outline.points[i]);
    _batch.Triangle(sprite.texture.Id(), first, last, next);
    last = next;
  }
}

void WebPainter::DrawSliced(const WebSprite& sprite, const ScreenRect& r, float borderPixels, Color color) {
  draw::SlicedShape shape = draw::SlicedQuads(r, borderPixels, sprite.kind == SpriteKind::Sliced, sprite.border,
                                              sprite.Width(), sprite.Height());
  for (int i = 0; i < shape.count; ++i) Quad(sprite.texture.Id(), shape.quads[i], color);
}

void WebPainter::DrawFilledLinear(const WebSprite& sprite, const ScreenRect& r, float amount, bool vertical,
                                  bool fromFarSide, float borderPixels, Color color) {
  draw::LinearFill fill;
  if (!draw::LinearFillPart(r, amount, vertical, fromFarSide, fill)) return;
  // A sliced sprite is sliced anew inside the filled part, so its borders are fitted to the
  // shorter rectangle; other kinds are cropped through fill.uv instead.
  if (sprite.kind == SpriteKind::Sliced) return DrawSliced(sprite, fill.part, borderPixels, color);
  draw::ShapeQuad quad;
  draw::RectCorners(fill.part, quad.corners);
  quad.uv = fill.uv;
  Quad(sprite.texture.Id(), quad, color);
}

void WebPainter::DrawFilledRadial(const WebSprite& sprite, const ScreenRect& r, float amount, Color color) {
  if (color.a <= 0) return;
  std::vector<Vec2> fan = draw::RadialFanPoints(amount);
  auto vertex = [&](Vec2 uv) {
    Vec2 p = draw::RectPoint(r, uv);
    return Vertex{p.x, p.y, uv.x, uv.y, color.r, color.g, color.b, color.a};
  };
  // Point 0 is the hub: five points give i = 1 to 3, three triangles. Writing i + 1 < size()
  // avoids unsigned wrap-around on an empty fan, which draws nothing.
  for (size_t i = 1; i + 1 < fan.size(); ++i)
    _batch.Triangle(sprite.texture.Id(), vertex(fan[0]), vertex(fan[i]), vertex(fan[i + 1]));
}

void WebPainter::DrawTexture(GLuint texture, const ScreenRect& rect, Color color) {
  draw::ShapeQuad quad;
  draw::RectCorners(rect, quad.corners);
  Quad(texture, quad, color);
}

void WebPainter::DrawPolyline(const WebSprite& white, const WebSprite& disc, const std::vector<Vec2>& points,
                              float width, Color color) {
  draw::PolylineQuads(points, width, color.a, _polyline);
  for (const auto& segment : _polyline.segments) Quad(white.texture.Id(), segment, color);
  // A disc as wide as the line covers the notch where two segments meet at an angle.
  for (Vec2 joint : _polyline.joints) DrawSprite(disc, joint, {width, width}, 0, color);
}

}  // namespace webfront
