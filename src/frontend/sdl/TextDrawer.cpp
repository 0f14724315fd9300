#include "frontend/sdl/TextDrawer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Color;

namespace {
constexpr float ICON_SCALE = 1.05f;  // icons a little taller than the em, like capitals with accents
}

const char* TextDrawer::IconName(int index) { return index == 0 ? "coin" : "icon/unknown"; }

std::vector<TextLine> TextDrawer::Layout(const std::vector<engine::TextRun>& runs, int pixelSize, float wrapWidth) {
  TextMeasure measure;
  measure.width = [this, pixelSize](const std::string& text, bool bold) { return _cache.Measure(text, pixelSize, bold); };
  measure.iconSize = static_cast<float>(pixelSize) * ICON_SCALE;
  return LayoutRichText(runs, measure, wrapWidth);
}

int TextDrawer::FittingSize(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style) {
  int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
  if (style.minPixelSize <= 0) return size;
  int smallest = std::max(1, static_cast<int>(std::lround(style.minPixelSize)));
  while (size > smallest) {
    auto lines = Layout(runs, size, style.wrap ? box.width : 0);
    float height = static_cast<float>(lines.size()) * _cache.LineHeight(size, false);
    if (WidestLine(lines) <= box.width && height <= box.height) break;
    size = std::max(smallest, std::min(size - 1, static_cast<int>(static_cast<float>(size) * 0.92f)));
  }
  return size;
}

void TextDrawer::Draw(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style) {
  if (runs.empty() || style.alpha <= 0 || !_cache.HasFonts()) return;
  int size = FittingSize(runs, box, style);
  auto lines = Layout(runs, size, style.wrap ? box.width : 0);
  if (style.outline >= 0.5f && style.outlineColor.a > 0) DrawLines(lines, box, style, size, true);
  DrawLines(lines, box, style, size, false);
}

void TextDrawer::DrawLines(const std::vector<TextLine>& lines, const ScreenRect& box, const TextStyle& style,
                           int pixelSize, bool outlinePass) {
  float lineHeight = _cache.LineHeight(pixelSize, false);
  float blockHeight = lineHeight * static_cast<float>(lines.size());
  float top = box.y + (box.height - blockHeight) * (1 - engine::VerticalFactor(style.alignment));
  int outline = outlinePass ? static_cast<int>(std::lround(style.outline)) : 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    float lineTop = std::round(top + lineHeight * static_cast<float>(i));
    float left = std::round(box.x + (box.width - lines[i].width) * engine::HorizontalFactor(style.alignment));
    for (const auto& piece : lines[i].pieces) {
      if (piece.run.IsSprite()) {
        if (outlinePass) continue;
        float icon = piece.width;
        ScreenRect r{left + piece.x, lineTop + (lineHeight - icon) / 2, icon, icon};
        _painter.DrawSprite(_sprites.Get(IconName(piece.run.spriteIndex)), r.Centre(), {icon, icon}, 0,
                            Color::White().WithAlpha(style.alpha));
        continue;
      }
      const TextTexture* text = _cache.Get(piece.run.text, pixelSize, piece.run.bold, outline);
      if (!text) continue;
      Color color = outlinePass ? style.outlineColor.WithAlpha(style.outlineColor.a * piece.run.color.a) : piece.run.color;
      color.a *= style.alpha;
      ScreenRect r{left + piece.x - static_cast<float>(outline), lineTop - static_cast<float>(outline),
                   static_cast<float>(text->width), static_cast<float>(text->height)};
      _painter.DrawTexture(text->texture.get(), r, color);
    }
  }
}

}  // namespace frontend
