#pragma once
// The UI canvases' images and texts, in the order the engine lists them, clipped by
// their masks, with the window build's geometry (draw::UiGeometry).
#include <vector>

#include "engine/UIElementList.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "frontend/web/WebTextDrawer.h"

namespace webfront {

class UiDrawer {
 public:
  UiDrawer(WebPainter& painter, SpriteBank& sprites, WebTextDrawer& text)
      : _painter(painter), _sprites(sprites), _text(text) {}
  void Draw(const std::vector<engine::UIElement>& elements);

 private:
  void DrawImage(const engine::UIImage& image, const engine::UIElement& element);
  WebPainter& _painter;
  SpriteBank& _sprites;
  WebTextDrawer& _text;
};

}  // namespace webfront
