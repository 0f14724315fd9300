#pragma once
// Draws rich text into a box on the screen with the fonts of the text cache, where
// draw::TextPlacer puts it: an outline pass under the glyphs, then the glyphs and icons.
#include <vector>

#include "engine/UIRichText.h"
#include "frontend/draw/TextPlacement.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/SpriteLibrary.h"
#include "frontend/sdl/TextCache.h"

namespace frontend {

using draw::TextStyle;

class TextDrawer {
 public:
  TextDrawer(TextCache& cache, SpriteLibrary& sprites, Painter& painter);

  void Draw(const std::vector<engine::TextRun>& runs, const ScreenRect& box, const TextStyle& style);

 private:
  void DrawLines(const draw::PlacedText& text, const TextStyle& style, bool outlinePass);

  TextCache& _cache;
  SpriteLibrary& _sprites;
  Painter& _painter;
  draw::TextPlacer _placer;
};

}  // namespace frontend
