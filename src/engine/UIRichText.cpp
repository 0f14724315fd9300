/*
 * Parses tagged text in one left-to-right pass into styled runs. RichTextParser keeps a stack of
 * colors and a bold depth, and each character, icon or line break takes the style current at that
 * point. A tag that ApplyTag rejects comes out as ordinary characters, so malformed markup stays
 * visible. StripRichText goes through the same parser, so both agree on what counts as a tag.
 */
#include "engine/UIRichText.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {

namespace {

struct NamedColor {
  const char* name;
  Color color;
};

constexpr std::array<NamedColor, 13> NAMED_COLORS = {{
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"green", {0, 1, 0, 1}},
    {"orange", {1, 0.5f, 0, 1}},
    {"purple", {0.63f, 0.13f, 0.94f, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Channels of `digits` hex digits each (1: doubled, like CSS #RGB).
std::optional<Color> HexColor(std::string_view hex) {
  // Zero marks a length that is no color code, such as 5.
  size_t digits = (hex.size() == 3 || hex.size() == 4) ? 1 : ((hex.size() == 6 || hex.size() == 8) ? 2 : 0);
  if (digits == 0) return std::nullopt;
  // Alpha starts at 1, so codes without an alpha part come out opaque.
  std::array<float, 4> channels{1, 1, 1, 1};
  for (size_t i = 0; i * digits < hex.size(); ++i) {
    int value = 0;
    for (size_t d = 0; d < digits; ++d) {
      int digit = HexDigit(hex[i * digits + d]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    // Multiplying by 17 repeats the hex digit: F becomes 15 * 17 = 255, and 8 becomes 136, which
    // is 0x88.
    if (digits == 1) value *= 17;
    channels[i] = static_cast<float>(value) / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::optional<int> SpriteIndex(std::string_view value) {
  value = Unquoted(value);
  int index = -1;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
  // The end check refuses trailing characters, so "3x" fails although from_chars reads the 3.
  // Negative numbers are refused because TextRun uses them for "no icon".
  if (error != std::errc() || end != value.data() + value.size() || index < 0) return std::nullopt;
  return index;
}

// Good for a single Parse call, which moves the runs out and leaves the color stack and bold depth
// as the text left them.
class RichTextParser {
 public:
  RichTextParser(Color baseColor, bool baseBold) : _colors{baseColor}, _boldDepth(baseBold ? 1 : 0) {}

  std::vector<TextRun> Parse(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
      if (text[i] == '<') {
        size_t close = text.find('>', i + 1);
        // After a rejected tag only the '<' is written as text, and scanning resumes right behind
        // it. In "<x<b>" the tag "x<b" is refused, "<x" is shown, and the "<b>" still turns bold
        // on.
        if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      if (text[i] == '\n') AddBreak();
      else AddChar(text[i]);
      ++i;
    }
    return std::move(_runs);
  }

 private:
  bool ApplyTag(std::string_view tag) {
    if (tag == "/color") {
      // The base color at the bottom is never popped, so Styled can rely on back(). A surplus
      // closing tag is still consumed and not shown.
      if (_colors.size() > 1) _colors.pop_back();
      return true;
    }
    if (tag == "b") {
      ++_boldDepth;
      return true;
    }
    if (tag == "/b") {
      // A base of bold counts as depth 1, so an unmatched closing tag switches it off; the depth
      // never goes below 0.
      if (_boldDepth > 0) --_boldDepth;
      return true;
    }
    if (tag.rfind("color=", 0) == 0) {
      auto color = ParseRichTextColor(Unquoted(tag.substr(6)));
      // An unknown color pushes nothing and the tag is shown as text, but its closing tag still
      // pops whatever color is on top.
      if (color) _colors.push_back(*color);
      return color.has_value();
    }
    if (tag.rfind("sprite=", 0) == 0) {
      auto index = SpriteIndex(tag.substr(7));
      if (index) AddSprite(*index);
      return index.has_value();
    }
    return false;
  }

  TextRun Styled() const {
    TextRun run;
    run.color = _colors.back();
    run.bold = _boldDepth > 0;
    return run;
  }
  void AddChar(char c) {
    TextRun style = Styled();
    // Icons and line breaks must stay runs of their own, so text after them opens a new run even
    // in the same style.
    bool extend = !_runs.empty() && !_runs.back().IsSprite() && !_runs.back().lineBreak &&
                  _runs.back().color == style.color && _runs.back().bold == style.bold;
    if (!extend) _runs.push_back(style);
    _runs.back().text.push_back(c);
  }
  void AddSprite(int index) {
    TextRun run = Styled();
    run.spriteIndex = index;
    _runs.push_back(run);
  }
  void AddBreak() {
    TextRun run = Styled();
    run.lineBreak = true;
    _runs.push_back(run);
  }

  std::vector<Color> _colors;
  int _boldDepth;
  std::vector<TextRun> _runs;
};

}  // namespace

std::optional<Color> ParseRichTextColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') return HexColor(value.substr(1));
  for (const auto& named : NAMED_COLORS)
    if (value == named.name) return named.color;
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool baseBold) {
  return RichTextParser(baseColor, baseBold).Parse(text);
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  // The color passed in has no effect on the result, since only text and breaks are read. Icon
  // runs have empty text and so add nothing.
  for (const auto& run : ParseRichText(text, Color::White())) {
    if (run.lineBreak) plain.push_back('\n');
    else plain += run.text;
  }
  return plain;
}

}  // namespace engine
