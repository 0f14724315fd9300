#pragma once
// The rich-text tags the game's captions use, parsed into runs that the frontend
// draws one after another:
//   <sprite=N>                 inline icon N (0 is the coin)
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA> or <color=name> ... </color>  (nestable)
//   <b> ... </b>               bold
// A newline ends a line. Anything else that looks like a tag is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct TextRun {
  std::string text;      // empty for icons and line breaks
  Color color;
  bool bold = false;
  int spriteIndex = -1;  // >= 0: an inline icon instead of text
  bool lineBreak = false;

  bool IsSprite() const { return spriteIndex >= 0; }
  bool operator==(const TextRun&) const = default;
};

// Adjacent text of the same style comes out as one run.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool baseBold = false);
// The text without tags (icons dropped), e.g. for logs and tests.
std::string StripRichText(std::string_view text);
// "#RRGGBB"-style codes and the names black, blue, green, orange, purple, red,
// white, yellow, grey/gray, cyan, magenta.
std::optional<Color> ParseRichTextColor(std::string_view value);

}  // namespace engine
