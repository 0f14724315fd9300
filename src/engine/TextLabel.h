#pragma once
// Drawable data: a line of text with the rich-text tags the game uses
// (<sprite=0>, <color=...>). Visible while enabled and its object active.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class TextLabel : public ComponentT<TextLabel> {
 public:
  TextLabel() { SetHooks(0); }

  std::string text;
  Color color = Color::White();
  // Em size in local units before the transform's scale; centred on the object.
  float fontSize = 0.5f;
  bool bold = false;
  // Outline around the glyphs as a fraction of the font size (0: none).
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
  int sortingOrder = 10;
};

}  // namespace engine
