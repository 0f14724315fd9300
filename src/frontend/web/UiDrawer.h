#pragma once
// The UI canvases' images and texts, in the order the engine lists them.
#include <vector>

#include "engine/UICanvas.h"
#include "engine/UIText.h"
#include "engine/UIElementList.h"
#include "engine/UIImage.h"
#include "frontend/web/WebTextDrawer.h"

namespace webfront {

class UiDrawer {
 public:
  UiDrawer(WebPainter& painter, SpriteBank& sprites, WebTextDrawer& text)
      : _painter(painter), _sprites(sprites), _text(text) {}
  void Draw(const std::vector<engine::UIElement>& elements);
  static ScreenRect ToScreen(const engine::Canvas& canvas, const engine::UIRect& rect);

 private:
  void DrawImage(const engine::UIImage& image, const engine::UIElement& element);
  void DrawText(const engine::UIText& text, const engine::UIElement& element);
  static engine::Color Tint(const engine::UIImage& image, const engine::UIElement& element);
  WebPainter& _painter;
  SpriteBank& _sprites;
  WebTextDrawer& _text;
};

}  // namespace webfront
