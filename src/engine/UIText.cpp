/*
 * Parses alignment names, turns alignments into placement factors and reads a text's template
 * fields. The alignment code relies on the enum running row by row from the top, three values to a
 * row.
 */
#include "engine/UIText.h"

#include <array>

#include "engine/UIEnumNames.h"

namespace engine {

namespace {
// Must keep the order of TextAlignment, since ParseTextAlignment casts an index in this table
// straight to the enum.
constexpr std::array<const char*, 9> ALIGNMENT_NAMES = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight",
};
int Index(TextAlignment alignment) { return static_cast<int>(alignment); }
}  // namespace

std::optional<TextAlignment> ParseTextAlignment(std::string_view name) {
  for (size_t i = 0; i < ALIGNMENT_NAMES.size(); ++i)
    if (name == ALIGNMENT_NAMES[i]) return static_cast<TextAlignment>(i);
  // Matching is exact and case-sensitive; any other name yields no value.
  return std::nullopt;
}

// The remainder is the column: MiddleRight is 5, 5 % 3 = 2, giving 1.
float HorizontalFactor(TextAlignment alignment) { return static_cast<float>(Index(alignment) % 3) * 0.5f; }

// The quotient is the row, counted from the top, hence the subtraction: MiddleRight has 5 / 3 = 1,
// giving 0.5.
float VerticalFactor(TextAlignment alignment) { return 1.f - static_cast<float>(Index(alignment) / 3) * 0.5f; }

void UIText::ReadFields(TemplateFieldReader& reader) {
  reader.Field("text", text)
      .Field("color", color)
      .FieldInRange("fontSize", fontSize, 1.f, 1000.f)  // glyphs are rendered at this size
      .Field("bold", bold)
      .Field("alignment", alignment)
      .Field("wordWrap", wordWrap)
      .Field("autoSize", autoSize)
      .FieldInRange("fontSizeMin", fontSizeMin, 1.f, 1000.f)
      .FieldInRange("outlineWidth", outlineWidth, 0.f, 1.f)
      .Field("outlineColor", outlineColor)
      .Field("raycastTarget", raycastTarget);
}

}  // namespace engine
