#pragma once
// Where rich text goes in a box on the screen: lines aligned in the box, inline icons
// (<sprite=0> is the coin) a little taller than the em, and with auto-size the text
// shrinks until it fits. Text that does not fit otherwise runs over the box rather than
// being cut. The frontends measure and draw the glyphs; this is the arithmetic between.
#include <functional>
#include <string>
#include <vector>

#include "engine/UIText.h"
#include "frontend/draw/RichTextLayout.h"
#include "frontend/draw/ScreenRect.h"

namespace draw {

struct TextStyle {
  float pixelSize = 24;
  float minPixelSize = 0;  // > 0: shrink to fit down to this size
  bool wrap = false;
  engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter;
  float outline = 0;  // pixels
  engine::Color outlineColor{0, 0, 0, 1};
  float alpha = 1;
  bool HasOutline() const { return outline >= 0.5f && outlineColor.a > 0; }
};

// Sprite names of the inline icons by index.
const char* IconName(int index);

struct PlacedText {
  int pixelSize = 0;
  float lineHeight = 0;
  std::vector<TextLine> lines;
  std::vector<engine::Vec2> origins;  // each line's top-left, on whole pixels
};

class TextPlacer {
 public:
  using Measure = std::function<float(const std::string& text, int pixelSize, bool bold)>;
  using LineHeight = std::function<float(int pixelSize)>;
  TextPlacer(Measure measure, LineHeight lineHeight)
      : _measure(std::move(measure)), _lineHeight(std::move(lineHeight)) {}

  PlacedText Place(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style) const;
  std::vector<TextLine> Layout(const std::vector<engine::TextRun>& runs, int pixelSize, float wrapWidth) const;
  int FittingSize(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style) const;

 private:
  Measure _measure;
  LineHeight _lineHeight;
};

// An icon's square on its line.
ScreenRect IconRect(engine::Vec2 origin, const TextPiece& piece, float lineHeight);
// A piece's colour: its own, or in the outline pass the outline's at the piece's alpha;
// both faded by the style's alpha.
engine::Color PieceColor(const TextStyle& style, const engine::TextRun& run, bool outlinePass);

}  // namespace draw
