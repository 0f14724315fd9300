/*
 * Supplies the glyph drawing for the rich text layout: each piece of text comes from the cache as
 * a white texture and is painted in the wanted colour.
 */
#include "frontend/sdl/TextDrawer.h"

namespace frontend {

TextDrawer::TextDrawer(TextCache& cache, SpriteLibrary& sprites, Painter& painter)
    : RichTextDrawer(sprites, painter), _cache(cache), _painter(painter) {}

void TextDrawer::DrawGlyphs(const std::string& text, int pixelSize, bool bold, int outline, engine::Vec2 topLeft,
                            engine::Color color) {
  const TextTexture* texture = _cache.Get(text, pixelSize, bold, outline);
  if (!texture) return;
  // The outline version is larger by the outline on every side.
  float pad = static_cast<float>(outline);
  // Shifted so the letters themselves stay at topLeft: with an outline of 2, a piece at (10, 10)
  // is drawn from (8, 8).
  ScreenRect r{topLeft.x - pad, topLeft.y - pad, static_cast<float>(texture->width),
               static_cast<float>(texture->height)};
  _painter.DrawTexture(texture->texture.get(), r, color);
}

}  // namespace frontend
