#pragma once
// Draws rich text into a box on the screen (draw::RichTextDrawer) with the glyph
// textures of the text cache.
#include <string>

#include "frontend/draw/RichTextDrawer.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/SpriteLibrary.h"
#include "frontend/sdl/TextCache.h"

namespace frontend {

using draw::TextStyle;

class TextDrawer : public draw::RichTextDrawer<TextDrawer, Painter, SpriteLibrary> {
 public:
  TextDrawer(TextCache& cache, SpriteLibrary& sprites, Painter& painter);

  // The glyphs, for draw::RichTextDrawer.
  bool GlyphsReady() const { return _cache.HasFonts(); }
  float MeasureGlyphs(const std::string& text, int pixelSize, bool bold) { return _cache.Measure(text, pixelSize, bold); }
  float GlyphLineHeight(int pixelSize) { return _cache.LineHeight(pixelSize, false); }
  void DrawGlyphs(const std::string& text, int pixelSize, bool bold, int outline, engine::Vec2 topLeft,
                  engine::Color color);

 private:
  TextCache& _cache;
  Painter& _painter;
};

}  // namespace frontend
