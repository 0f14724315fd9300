/*
 * Breaks rich-text runs into lines by filling each line greedily. LayoutRichText feeds the runs in
 * order to a LineBuilder, which appends pieces to its last line and opens a new one at an explicit
 * break or when a word would overrun the limit. Finish moves the lines out, so it must be the last
 * call on a builder.
 */
#include "frontend/draw/RichTextLayout.h"

#include <algorithm>

namespace draw {

namespace {

// Words keep their trailing spaces, so widths add up to the unbroken text's width.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < text.size(); ++i) {
    word.push_back(text[i]);
    // A word ends at the last of a row of spaces, so leading spaces form a word of their own.
    bool endsWord = text[i] == ' ' && (i + 1 == text.size() || text[i + 1] != ' ');
    if (endsWord) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string TrimLeadingSpaces(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

class LineBuilder {
 public:
  // Starting with one line keeps back() valid, and an empty run list still yields one empty line.
  LineBuilder(const TextMeasure& measure, float maxWidth) : _measure(measure), _maxWidth(maxWidth), _lines(1) {}

  void Add(const engine::TextRun& run) {
    if (run.lineBreak) return NewLine();
    if (run.IsSprite()) return Place(run, _measure.iconSize);
    if (_maxWidth <= 0) return Place(run, _measure.width(run.text, run.bold));
    for (const auto& word : Words(run.text)) AddWord(run, word);
  }
  std::vector<TextLine> Finish() { return std::move(_lines); }

 private:
  void AddWord(const engine::TextRun& style, const std::string& word) {
    engine::TextRun piece = style;
    piece.text = word;
    float width = _measure.width(word, style.bold);
    // A word wider than the limit stays whole on an empty line, as breaking before it would gain
    // nothing. Trailing spaces count towards the width here.
    if (!_lines.back().pieces.empty() && _lines.back().width + width > _maxWidth) {
      NewLine();
      piece.text = TrimLeadingSpaces(word);
      // A word of spaces alone disappears at the wrap, but the new line stays for what follows.
      if (piece.text.empty()) return;
      width = _measure.width(piece.text, style.bold);
    }
    Place(piece, width);
  }
  void Place(const engine::TextRun& run, float width) {
    TextLine& line = _lines.back();
    line.pieces.push_back({run, line.width, width});
    line.width += width;
  }
  void NewLine() { _lines.emplace_back(); }

  // Held by reference, so the measure must outlive the builder.
  const TextMeasure& _measure;
  float _maxWidth;
  std::vector<TextLine> _lines;
};

}  // namespace

std::vector<TextLine> LayoutRichText(const std::vector<engine::TextRun>& runs, const TextMeasure& measure,
                                     float maxWidth) {
  LineBuilder builder(measure, maxWidth);
  for (const auto& run : runs) builder.Add(run);
  return builder.Finish();
}

float WidestLine(const std::vector<TextLine>& lines) {
  float widest = 0;
  for (const auto& line : lines) widest = std::max(widest, line.width);
  return widest;
}

}  // namespace draw
