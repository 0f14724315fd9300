#pragma once
// Rich text in a box on the screen, placed and walked as in the window build
// (draw::RichTextDrawer), its glyphs drawn by the page's font engine into text textures.
#include <string>

#include "frontend/draw/RichTextDrawer.h"
#include "frontend/web/SpriteBank.h"
#include "frontend/web/TextTextures.h"
#include "frontend/web/WebPainter.h"

namespace webfront {

using draw::TextStyle;

class WebTextDrawer : public draw::RichTextDrawer<WebTextDrawer, WebPainter, SpriteBank> {
 public:
  WebTextDrawer(TextTextures& textures, SpriteBank& sprites, WebPainter& painter);

  // The glyphs, for draw::RichTextDrawer.
  bool GlyphsReady() const { return true; }
  float MeasureGlyphs(const std::string& text, int pixelSize, bool bold) {
    return _textures.Measure(text, pixelSize, bold);
  }
  float GlyphLineHeight(int pixelSize) { return TextTextures::LineHeight(pixelSize); }
  void DrawGlyphs(const std::string& text, int pixelSize, bool bold, int outline, engine::Vec2 topLeft,
                  engine::Color color);

 private:
  TextTextures& _textures;
  WebPainter& _painter;
};

}  // namespace webfront
