#pragma once
// Rich text in a box on the screen, placed as in the window build (draw::TextPlacer),
// its glyphs drawn by the page's font engine into text textures: an outline pass under
// the glyphs, then the glyphs and icons.
#include <vector>

#include "engine/UIRichText.h"
#include "frontend/draw/TextPlacement.h"
#include "frontend/web/SpriteBank.h"
#include "frontend/web/TextTextures.h"
#include "frontend/web/WebPainter.h"

namespace webfront {

using draw::TextStyle;

class WebTextDrawer {
 public:
  WebTextDrawer(TextTextures& textures, SpriteBank& sprites, WebPainter& painter);
  void Draw(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style);

 private:
  void DrawLines(const draw::PlacedText& placed, const TextStyle& style, bool outlinePass);
  TextTextures& _textures;
  SpriteBank& _sprites;
  WebPainter& _painter;
  draw::TextPlacer _placer;
};

}  // namespace webfront
