#pragma once
// Draws the UI canvases over the world: images (simple, sliced, filled) and texts, in
// the order the engine lists them, clipped by their masks, with the geometry and tints
// of draw::UiGeometry. Both frontends draw the UI the same way through their own
// painter, sprite store and text drawer, so the walk is written once here.
#include <optional>
#include <vector>

#include "engine/UIElementList.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "frontend/draw/UiGeometry.h"

namespace draw {

template <typename Painter, typename Sprites, typename Text>
class UiItemPainter {
 public:
  UiItemPainter(Painter& painter, Sprites& sprites, Text& text) : _painter(painter), _sprites(sprites), _text(text) {}

  void Draw(const std::vector<engine::UIElement>& elements) {
    for (const auto& element : elements) {
      if (!Shown(element)) continue;
      _painter.SetClip(ClipOf(element));
      if (auto image = element.object->template GetComponent<engine::UIImage>(); image && image->enabled())
        DrawImage(*image, element);
      if (auto text = element.object->template GetComponent<engine::UIText>(); text && text->enabled())
        _text.Draw(text->Runs(), ToScreen(*element.canvas, element.displayRect), UiTextStyle(*text, element));
    }
    _painter.SetClip(std::nullopt);
  }

 private:
  void DrawImage(const engine::UIImage& image, const engine::UIElement& element) {
    const auto& sprite = _sprites.Get(image.sprite);
    ScreenRect rect = ToScreen(*element.canvas, element.displayRect);
    engine::Color color = ImageTint(image, element);
    float border = BorderPixels(image, element, sprite.border);
    if (image.type == engine::ImageType::Filled) {
      if (image.fillMethod == engine::FillMethod::Radial360)
        return _painter.DrawFilledRadial(sprite, rect, image.fillAmount, color);
      bool vertical = image.fillMethod == engine::FillMethod::Vertical;
      return _painter.DrawFilledLinear(sprite, rect, image.fillAmount, vertical, image.fillOrigin == 1, border, color);
    }
    if (image.type == engine::ImageType::Sliced && element.rotationDegrees == 0)
      return _painter.DrawSliced(sprite, rect, border, color);
    if (image.preserveAspect) rect = FitAspect(rect, sprite.Width(), sprite.Height());
    _painter.DrawSprite(sprite, rect.Centre(), {rect.width, rect.height}, element.rotationDegrees, color);
  }

  Painter& _painter;
  Sprites& _sprites;
  Text& _text;
};

}  // namespace draw
