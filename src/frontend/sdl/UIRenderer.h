#pragma once
// Draws the UI canvases over the world: images (simple, sliced, filled) tinted by
// their colour, their button's state and the alpha of their groups, and texts.
#include <vector>

#include "engine/UIElementList.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/SpriteLibrary.h"
#include "frontend/sdl/TextDrawer.h"

namespace frontend {

class UIRenderer {
 public:
  UIRenderer(Painter& painter, SpriteLibrary& sprites, TextDrawer& text)
      : _painter(painter), _sprites(sprites), _text(text) {}

  void Draw(const std::vector<engine::UIElement>& elements);
  // A canvas rectangle on the screen (y flipped).
  static ScreenRect ToScreen(const engine::Canvas& canvas, const engine::UIRect& rect);

 private:
  void DrawImage(const engine::UIImage& image, const engine::UIElement& element);
  void DrawText(const engine::UIText& text, const engine::UIElement& element);
  static engine::Color Tint(const engine::UIImage& image, const engine::UIElement& element);

  Painter& _painter;
  SpriteLibrary& _sprites;
  TextDrawer& _text;
};

}  // namespace frontend
