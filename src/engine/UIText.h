#pragma once
// Drawable data: text inside a RectTransform, with the rich-text tags of
// UIRichText.h. Sizes are canvas units (the em size, as in font point sizes).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UIRichText.h"

namespace engine {

class TemplateFieldReader;

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class UIText : public ComponentT<UIText> {
 public:
  UIText() { SetHooks(0); }

  std::string text;
  Color color = Color::White();
  float fontSize = 48;
  bool bold = false;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wordWrap = false;
  // Shrinks the text down to fontSizeMin until it fits its rectangle.
  bool autoSize = false;
  float fontSizeMin = 18;
  // An outline around the glyphs, as a fraction of the font size (0: none).
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
  bool raycastTarget = false;

  void SetText(std::string value) { text = std::move(value); }
  std::vector<TextRun> Runs() const { return ParseRichText(text, color, bold); }

  void ReadFields(TemplateFieldReader& reader);
};

std::optional<TextAlignment> ParseTextAlignment(std::string_view name);
// 0 left/bottom, 0.5 centre, 1 right/top.
float HorizontalFactor(TextAlignment alignment);
float VerticalFactor(TextAlignment alignment);

}  // namespace engine
