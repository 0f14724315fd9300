/*
 * Chooses a pixel size for rich text, lays the text out and aligns its lines in a box. Place first
 * calls FittingSize, which tries full layouts at falling sizes, then lays the text out again at
 * the chosen size and computes an origin for each line. Measuring goes through the two callbacks
 * given to TextPlacer.
 */
#include "frontend/draw/TextPlacement.h"

#include <algorithm>
#include <cmath>

namespace draw {

namespace {
constexpr float ICON_SCALE = 1.05f;  // icons a little taller than the em, like capitals with accents
}

const char* IconName(int index) { return index == 0 ? "coin" : "icon/unknown"; }

std::vector<TextLine> TextPlacer::Layout(const std::vector<engine::TextRun>& runs, int pixelSize,
                                         float wrapWidth) const {
  TextMeasure measure;
  measure.width = [this, pixelSize](const std::string& text, bool bold) { return _measure(text, pixelSize, bold); };
  measure.iconSize = static_cast<float>(pixelSize) * ICON_SCALE;
  return LayoutRichText(runs, measure, wrapWidth);
}

int TextPlacer::FittingSize(const std::vector<engine::TextRun>& runs, const ScreenRect& box,
                            const TextStyle& style) const {
  int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
  if (style.minPixelSize <= 0) return size;
  int smallest = std::max(1, static_cast<int>(std::lround(style.minPixelSize)));
  // The smallest size is accepted without measuring, so the result can still overrun the box.
  while (size > smallest) {
    auto lines = Layout(runs, size, style.wrap ? box.width : 0);
    float height = static_cast<float>(lines.size()) * _lineHeight(size);
    if (WidestLine(lines) <= box.width && height <= box.height) break;
    // Each step takes off about 8 percent and at least one pixel, so the loop ends: 24 goes to 22,
    // then 20, then 18.
    size = std::max(smallest, std::min(size - 1, static_cast<int>(static_cast<float>(size) * 0.92f)));
  }
  return size;
}

PlacedText TextPlacer::Place(const std::vector<engine::TextRun>& runs, const ScreenRect& box,
                             const TextStyle& style) const {
  PlacedText placed;
  placed.pixelSize = FittingSize(runs, box, style);
  placed.lines = Layout(runs, placed.pixelSize, style.wrap ? box.width : 0);
  placed.lineHeight = _lineHeight(placed.pixelSize);
  float blockHeight = placed.lineHeight * static_cast<float>(placed.lines.size());
  // A factor of 1 puts the block at the top of the box. A block taller than the box makes the
  // difference negative: 60 in a box of 40 at factor 0.5 starts 10 above it.
  float top = box.y + (box.height - blockHeight) * (1 - engine::VerticalFactor(style.alignment));
  for (size_t i = 0; i < placed.lines.size(); ++i) {
    // Rounding each line from the exact top keeps rounding errors from adding up down the block.
    float lineTop = std::round(top + placed.lineHeight * static_cast<float>(i));
    float left = std::round(box.x + (box.width - placed.lines[i].width) * engine::HorizontalFactor(style.alignment));
    placed.origins.push_back({left, lineTop});
  }
  return placed;
}

ScreenRect IconRect(engine::Vec2 origin, const TextPiece& piece, float lineHeight) {
  // Icons are square, so the width set by the layout serves as the height too.
  float icon = piece.width;
  return {origin.x + piece.x, origin.y + (lineHeight - icon) / 2, icon, icon};
}

engine::Color PieceColor(const TextStyle& style, const engine::TextRun& run, bool outlinePass) {
  // The alphas multiply: an outline at 0.5, a run at 0.5 and a style at 0.5 draw at 0.125.
  engine::Color color = outlinePass ? style.outlineColor.WithAlpha(style.outlineColor.a * run.color.a) : run.color;
  color.a *= style.alpha;
  return color;
}

}  // namespace draw
