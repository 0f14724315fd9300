#pragma once
// Draws rich text into a box on the screen: lines aligned in the box, an outline
// under the glyphs, inline icons (<sprite=0> is the coin), and with auto-size the
// text shrinks until it fits. Text that does not fit otherwise runs over the box
// rather than being cut.
#include <vector>

#include "engine/UIRichText.h"
#include "engine/UIText.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/RichTextLayout.h"
#include "frontend/sdl/SpriteLibrary.h"
#include "frontend/sdl/TextCache.h"

namespace frontend {

struct TextStyle {
  float pixelSize = 24;
  float minPixelSize = 0;  // > 0: shrink to fit down to this size
  bool wrap = false;
  engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter;
  float outline = 0;  // pixels
  engine::Color outlineColor{0, 0, 0, 1};
  float alpha = 1;
};

class TextDrawer {
 public:
  TextDrawer(TextCache& cache, SpriteLibrary& sprites, Painter& painter)
      : _cache(cache), _sprites(sprites), _painter(painter) {}

  void Draw(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style);
  // Sprite names of the inline icons by index.
  static const char* IconName(int index);

 private:
  std::vector<TextLine> Layout(const std::vector<engine::TextRun>& runs, int pixelSize, float wrapWidth);
  int FittingSize(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style);
  void DrawLines(const std::vector<TextLine>& lines, const ScreenRect& box, const TextStyle& style, int pixelSize,
                 bool outlinePass);

  TextCache& _cache;
  SpriteLibrary& _sprites;
  Painter& _painter;
};

}  // namespace frontend
