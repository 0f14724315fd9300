#pragma once
// Draws the UI canvases over the world: images (simple, sliced, filled) and texts,
// clipped by their masks, with the geometry and tints of draw::UiGeometry.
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

 private:
  void DrawImage(const engine::UIImage& image, const engine::UIElement& element);

  Painter& _painter;
  SpriteLibrary& _sprites;
  TextDrawer& _text;
};

}  // namespace frontend
