#pragma once
// Places rich-text runs on lines: explicit line breaks, and with a width limit,
// word wrapping. Pure arithmetic over a measuring function, so it is testable
// without fonts. Icons are square, `iconSize` wide.
#include <functional>
#include <string>
#include <vector>

#include "engine/UIRichText.h"

namespace draw {

struct TextPiece {
  engine::TextRun run;  // a text or an icon
  float x = 0;          // from the start of the line
  float width = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0;
};

struct TextMeasure {
  std::function<float(const std::string& text, bool bold)> width;
  float iconSize = 0;
};

// maxWidth <= 0: no wrapping.
std::vector<TextLine> LayoutRichText(const std::vector<engine::TextRun>& runs, const TextMeasure& measure,
                                     float maxWidth);
float WidestLine(const std::vector<TextLine>& lines);

}  // namespace draw
