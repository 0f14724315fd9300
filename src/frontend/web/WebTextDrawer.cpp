#include "frontend/web/WebTextDrawer.h"

#include <algorithm>
#include <cmath>

namespace webfront {

using engine::Color;
using engine::TextRun;

namespace {

constexpr float ICON_SCALE = 1.05f;

// Words with the spaces before them, so a wrapped line starts with its word.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string current;
  for (char c : text) {
    if (c == ' ' && !current.empty() && current.back() != ' ') {
      words.push_back(current);
      current.clear();
    }
    current += c;
  }
  if (!current.empty()) words.push_back(current);
  return words;
}

class LineBuilder {
 public:
  LineBuilder(const std::function<float(const std::string&, bool)>& measure, float maxWidth)
      : _measure(measure), _maxWidth(maxWidth), _lines(1) {}

  void Break() {
    Close();
    _lines.emplace_back();
  }
  void Icon(const TextRun& run, float size) {
    if (Overflows(size)) Break();
    Close();
    Line().pieces.push_back({run, Line().width, size});
    Line().width += size;
  }
  void Word(const TextRun& run, std::string word) {
    float width = _measure(_open.text + word, run.bold) - OpenWidth();
    if (Overflows(width)) {
      Break();
      word.erase(0, word.find_first_not_of(' '));
      if (word.empty()) return;
    }
    if (!_hasOpen || !(_open.color == run.color) || _open.bold != run.bold) {
      Close();
      _open = run;
      _open.text.clear();
      _hasOpen = true;
      _openX = Line().width;
    }
    _open.text += word;
    Line().width = _openX + OpenWidth();
  }
  std::vector<TextLine> Finish() {
    Close();
    return std::move(_lines);
  }

 private:
  TextLine& Line() { return _lines.back(); }
  const TextLine& Line() const { return _lines.back(); }
  float OpenWidth() const { return _hasOpen && !_open.text.empty() ? _measure(_open.text, _open.bold) : 0; }
  bool Overflows(float width) const { return _maxWidth > 0 && Line().width > 0 && Line().width + width > _maxWidth; }
  void Close() {
    if (_hasOpen && !_open.text.empty()) Line().pieces.push_back({_open, _openX, OpenWidth()});
    _hasOpen = false;
    _open = TextRun{};
  }
  const std::function<float(const std::string&, bool)>& _measure;
  float _maxWidth;
  std::vector<TextLine> _lines;
  TextRun _open;
  bool _hasOpen = false;
  float _openX = 0;
};

}  // namespace

std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs,
                                 const std::function<float(const std::string&, bool)>& measure, float iconSize,
                                 float maxWidth) {
  LineBuilder builder(measure, maxWidth);
  for (const auto& run : runs) {
    if (run.lineBreak) {
      builder.Break();
      continue;
    }
    if (run.IsSprite()) {
      builder.Icon(run, iconSize);
      continue;
    }
    size_t start = 0;
    while (start <= run.text.size()) {
      size_t newline = run.text.find('\n', start);
      std::string part = run.text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
      for (auto& word : Words(part)) builder.Word(run, word);
      if (newline == std::string::npos) break;
      builder.Break();
      start = newline + 1;
    }
  }
  return builder.Finish();
}

std::vector<TextLine> WebTextDrawer::Layout(const std::vector<TextRun>& runs, int pixelSize, float wrapWidth) {
  auto measure = [this, pixelSize](const std::string& text, bool bold) {
    return _textures.Measure(text, pixelSize, bold);
  };
  return LayoutText(runs, measure, static_cast<float>(pixelSize) * ICON_SCALE, wrapWidth);
}

int WebTextDrawer::FittingSize(const std::vector<TextRun>& runs, const ScreenRect& box, const TextStyle& style) {
  int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
  if (style.minPixelSize <= 0) return size;
  int smallest = std::max(1, static_cast<int>(std::lround(style.minPixelSize)));
  while (size > smallest) {
    auto lines = Layout(runs, size, style.wrap ? box.width : 0);
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    float height = static_cast<float>(lines.size()) * TextTextures::LineHeight(size);
    if (widest <= box.width && height <= box.height) break;
    size = std::max(smallest, std::min(size - 1, static_cast<int>(static_cast<float>(size) * 0.92f)));
  }
  return size;
}

void WebTextDrawer::Draw(const std::vector<TextRun>& runs, const ScreenRect& box, const TextStyle& style) {
  if (runs.empty() || style.alpha <= 0) return;
  int size = FittingSize(runs, box, style);
  auto lines = Layout(runs, size, style.wrap ? box.width : 0);
  if (style.outline >= 0.5f && style.outlineColor.a > 0) DrawLines(lines, box, style, size, true);
  DrawLines(lines, box, style, size, false);
}

void WebTextDrawer::DrawLines(const std::vector<TextLine>& lines, const ScreenRect& box, const TextStyle& style,
                              int pixelSize, bool outlinePass) {
  float lineHeight = TextTextures::LineHeight(pixelSize);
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
        const char* name = piece.run.spriteIndex == 0 ? "coin" : "icon/unknown";
        _painter.DrawSprite(_sprites.Get(name), r.Centre(), {icon, icon}, 0, Color::White().WithAlpha(style.alpha));
        continue;
      }
      const TextTexture* text = _textures.Get(piece.run.text, pixelSize, piece.run.bold, outline);
      if (!text) continue;
      Color color = outlinePass ? style.outlineColor.WithAlpha(style.outlineColor.a * piece.run.color.a) : piece.run.color;
      color.a *= style.alpha;
      ScreenRect r{left + piece.x - static_cast<float>(outline + 1), lineTop - static_cast<float>(outline),
                   static_cast<float>(text->texture.Width()), static_cast<float>(text->texture.Height())};
      _painter.DrawTexture(text->texture.Id(), r, color);
    }
  }
}

}  // namespace webfront
