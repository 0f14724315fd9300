/*
 * Draws the UI elements in list order, so later ones cover earlier ones. Draw sets each shown
 * element's clip, then paints its image and its text on top; DrawImage picks the painter call from
 * the image's type.
 */
#include "frontend/sdl/UIRenderer.h"

#include "frontend/draw/UiGeometry.h"

namespace frontend {

using engine::Color;
using engine::ImageType;

void UIRenderer::Draw(const std::vector<engine::UIElement>& elements) {
  for (const auto& element : elements) {
    if (!draw::Shown(element)) continue;
    // Set for every shown element, so that none inherits the clip of the one before.
    _painter.SetClip(draw::ClipOf(element));
    if (auto image = element.object->GetComponent<engine::UIImage>(); image && image->enabled())
      DrawImage(*image, element);
    if (auto text = element.object->GetComponent<engine::UIText>(); text && text->enabled())
      _text.Draw(text->Runs(), draw::ToScreen(*element.canvas, element.displayRect), draw::UiTextStyle(*text, element));
  }
  // Leaves no clip behind for whatever is drawn next.
  _painter.SetClip(std::nullopt);
}

void UIRenderer::DrawImage(const engine::UIImage& image, const engine::UIElement& element) {
  const Sprite& sprite = _sprites.Get(image.sprite);
  ScreenRect rect = draw::ToScreen(*element.canvas, element.displayRect);
  Color color = draw::ImageTint(image, element);
  float border = draw::BorderPixels(image, element, sprite.border);
  // Filled images return from here, so neither rotation nor preserveAspect affects them.
  if (image.type == ImageType::Filled) {
    if (image.fillMethod == engine::FillMethod::Radial360)
      return _painter.DrawFilledRadial(sprite, rect, image.fillAmount, color);
    bool vertical = image.fillMethod == engine::FillMethod::Vertical;
    return _painter.DrawFilledLinear(sprite, rect, image.fillAmount, vertical, image.fillOrigin == 1, border, color);
  }
  // A rotated sliced image falls through and is drawn whole as a plain sprite, its borders
  // stretched with the rest.
  if (image.type == ImageType::Sliced && element.rotationDegrees == 0) return _painter.DrawSliced(sprite, rect, border, color);
  if (image.preserveAspect) rect = draw::FitAspect(rect, sprite.Width(), sprite.Height());
  _painter.DrawSprite(sprite, rect.Centre(), {rect.width, rect.height}, element.rotationDegrees, color);
}

}  // namespace frontend
