#pragma once
// Draws rich text into a box on the screen where draw::TextPlacer puts it: an outline
// pass under the glyphs, then the glyphs and the inline icons. Both frontends draw text
// this way; each one only renders its glyphs, so the frontend's text drawer derives
// from this (Glyphs) and offers:
//   bool GlyphsReady() const;                                   // fonts are there
//   float MeasureGlyphs(const std::string&, int pixelSize, bool bold);
//   float GlyphLineHeight(int pixelSize);
//   void DrawGlyphs(const std::string&, int pixelSize, bool bold, int outline,
//                   engine::Vec2 topLeft, engine::Color color);  // topLeft: the glyphs', outline excluded
#include <cmath>
#include <string>
#include <vector>

#include "engine/UIRichText.h"
#include "frontend/draw/TextPlacement.h"

namespace draw {

template <typename Glyphs, typename Painter, typename Sprites>
class RichTextDrawer {
 public:
  RichTextDrawer(Sprites& sprites, Painter& painter)
      : _sprites(sprites),
        _painter(painter),
        _placer([this](const std::string& text, int size, bool bold) { return Self().MeasureGlyphs(text, size, bold); },
                [this](int size) { return Self().GlyphLineHeight(size); }) {}
  // The placer calls back into this object.
  RichTextDrawer(const RichTextDrawer&) = delete;
  RichTextDrawer& operator=(const RichTextDrawer&) = delete;

  void Draw(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style) {
    if (runs.empty() || style.alpha <= 0 || !Self().GlyphsReady()) return;
    PlacedText placed = _placer.Place(runs, box, style);
    if (style.HasOutline()) DrawLines(placed, style, true);
    DrawLines(placed, style, false);
  }

 private:
  Glyphs& Self() { return static_cast<Glyphs&>(*this); }

  void DrawLines(const PlacedText& placed, const TextStyle& style, bool outlinePass) {
    int outline = outlinePass ? static_cast<int>(std::lround(style.outline)) : 0;
    for (size_t i = 0; i < placed.lines.size(); ++i) {
      engine::Vec2 origin = placed.origins[i];
      for (const auto& piece : placed.lines[i].pieces) {
        if (!piece.run.IsSprite()) {
          Self().DrawGlyphs(piece.run.text, placed.pixelSize, piece.run.bold, outline, {origin.x + piece.x, origin.y},
                            PieceColor(style, piece.run, outlinePass));
        } else if (!outlinePass) {
          ScreenRect r = IconRect(origin, piece, placed.lineHeight);
          _painter.DrawSprite(_sprites.Get(IconName(piece.run.spriteIndex)), r.Centre(), {r.width, r.height}, 0,
                              engine::Color::White().WithAlpha(style.alpha));
        }
      }
    }
  }

  Sprites& _sprites;
  Painter& _painter;
  TextPlacer _placer;
};

}  // namespace draw
