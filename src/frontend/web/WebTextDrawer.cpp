#include "frontend/web/WebTextDrawer.h"

#include <cmath>

namespace webfront {

using engine::Color;

WebTextDrawer::WebTextDrawer(TextTextures& textures, SpriteBank& sprites, WebPainter& painter)
    : _textures(textures),
      _sprites(sprites),
      _painter(painter),
      _placer([&textures](const std::string& text, int size, bool bold) { return textures.Measure(text, size, bold); },
              [](int size) { return TextTextures::LineHeight(size); }) {}

void WebTextDrawer::Draw(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style) {
  if (runs.empty() || style.alpha <= 0) return;
  draw::PlacedText placed = _placer.Place(runs, box, style);
  if (style.HasOutline()) DrawLines(placed, style, true);
  DrawLines(placed, style, false);
}

void WebTextDrawer::DrawLines(const draw::PlacedText& placed, const TextStyle& style, bool outlinePass) {
  int outline = outlinePass ? static_cast<int>(std::lround(style.outline)) : 0;
  // A text texture has the outline and one more pixel around the glyphs on the left.
  float padLeft = static_cast<float>(outline + TextTextures::PAD), padTop = static_cast<float>(outline);
  for (size_t i = 0; i < placed.lines.size(); ++i) {
    engine::Vec2 origin = placed.origins[i];
    for (const auto& piece : placed.lines[i].pieces) {
      if (piece.run.IsSprite()) {
        if (outlinePass) continue;
        ScreenRect r = draw::IconRect(origin, piece, placed.lineHeight);
        _painter.DrawSprite(_sprites.Get(draw::IconName(piece.run.spriteIndex)), r.Centre(), {r.width, r.height}, 0,
                            Color::White().WithAlpha(style.alpha));
        continue;
      }
      const TextTexture* text = _textures.Get(piece.run.text, placed.pixelSize, piece.run.bold, outline);
      if (!text) continue;
      ScreenRect r{origin.x + piece.x - padLeft, origin.y - padTop, static_cast<float>(text->texture.Width()),
                   static_cast<float>(text->texture.Height())};
      _painter.DrawTexture(text->texture.Id(), r, draw::PieceColor(style, piece.run, outlinePass));
    }
  }
}

}  // namespace webfront
