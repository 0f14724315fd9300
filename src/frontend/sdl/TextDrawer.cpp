#include "frontend/sdl/TextDrawer.h"

#include <cmath>

namespace frontend {

using engine::Color;

TextDrawer::TextDrawer(TextCache& cache, SpriteLibrary& sprites, Painter& painter)
    : _cache(cache),
      _sprites(sprites),
      _painter(painter),
      _placer([&cache](const std::string& text, int size, bool bold) { return cache.Measure(text, size, bold); },
              [&cache](int size) { return cache.LineHeight(size, false); }) {}

void TextDrawer::Draw(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style) {
  if (runs.empty() || style.alpha <= 0 || !_cache.HasFonts()) return;
  draw::PlacedText text = _placer.Place(runs, box, style);
  if (style.HasOutline()) DrawLines(text, style, true);
  DrawLines(text, style, false);
}

void TextDrawer::DrawLines(const draw::PlacedText& placed, const TextStyle& style, bool outlinePass) {
  int outline = outlinePass ? static_cast<int>(std::lround(style.outline)) : 0;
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
      const TextTexture* text = _cache.Get(piece.run.text, placed.pixelSize, piece.run.bold, outline);
      if (!text) continue;
      ScreenRect r{origin.x + piece.x - static_cast<float>(outline), origin.y - static_cast<float>(outline),
                   static_cast<float>(text->width), static_cast<float>(text->height)};
      _painter.DrawTexture(text->texture.get(), r, draw::PieceColor(style, piece.run, outlinePass));
    }
  }
}

}  // namespace frontend
