#pragma once
// Rich text in a box on the screen: lines aligned in the box, an outline under the
// glyphs, inline icons (<sprite=0> is the coin), and with auto-size the text shrinks
// until it fits, as in the window build.
#include <functional>
#include <vector>

#include "engine/UIRichText.h"
#include "engine/UIText.h"
#include "frontend/web/SpriteBank.h"
#include "frontend/web/TextTextures.h"
#include "frontend/web/WebPainter.h"

namespace webfront {

struct TextStyle {
  float pixelSize = 24;
  float minPixelSize = 0;  // > 0: shrink to fit down to this size
  bool wrap = false;
  engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter;
  float outline = 0;  // pixels
  engine::Color outlineColor{0, 0, 0, 1};
  float alpha = 1;
};

struct TextPiece {
  engine::TextRun run;  // a text or an icon
  float x = 0;
  float width = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0;
};

// Word wrapping over a measuring function (maxWidth <= 0: no wrapping).
std::vector<TextLine> LayoutText(const std::vector<engine::TextRun>& runs,
                                 const std::function<float(const std::string&, bool)>& measure, float iconSize,
                                 float maxWidth);

class WebTextDrawer {
 public:
  WebTextDrawer(TextTextures& textures, SpriteBank& sprites, WebPainter& painter)
      : _textures(textures), _sprites(sprites), _painter(painter) {}
  void Draw(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style);

 private:
  std::vector<TextLine> Layout(const std::vector<engine::TextRun>& runs, int pixelSize, float wrapWidth);
  int FittingSize(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style);
  void DrawLines(const std::vector<TextLine>& lines, const ScreenRect& box, const TextStyle& style, int pixelSize,
                 bool outlinePass);
  TextTextures& _textures;
  SpriteBank& _sprites;
  WebPainter& _painter;
};

}  // namespace webfront
