/*
 * Turns laid-out UI elements into painter and text calls, in list order, so later elements cover
 * earlier ones. Each element's rectangle goes from canvas units to screen pixels, its colour is
 * combined with selectable tint and element alpha, and the image type then decides which painter
 * call is made. Borders and font sizes are scaled by both the canvas and the element.
 */
#include "frontend/web/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/UISelectable.h"

namespace webfront {

using engine::Color;
using engine::ImageType;

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The largest rectangle of the sprite's shape centred in `rect`.
ScreenRect FitAspect(const ScreenRect& rect, const WebSprite& sprite) {
  if (sprite.Height() <= 0 || rect.height <= 0) return rect;
  // A square sprite in a 100 x 50 rectangle: the width is min(100, 50) = 50, the height 50, and x
  // moves in by 25.
  float aspect = static_cast<float>(sprite.Width()) / static_cast<float>(sprite.Height());
  float width = std::min(rect.width, rect.height * aspect), height = width / aspect;
  return {rect.x + (rect.width - width) / 2, rect.y + (rect.height - height) / 2, width, height};
}

}  // namespace

ScreenRect UiDrawer::ToScreen(const engine::Canvas& canvas, const engine::UIRect& rect) {
  // Canvas y grows upwards and screen y downwards, so the top-left corner is taken at yMax.
  engine::Vec2 topLeft = canvas.CanvasToScreen({rect.x, rect.yMax()});
  float scale = canvas.ScaleFactor();
  return {topLeft.x, topLeft.y, rect.width * scale, rect.height * scale};
}

void UiDrawer::Draw(const std::vector<engine::UIElement>& elements) {
  for (const auto& element : elements) {
    if (!element.object || !element.canvas || element.alpha <= 0) continue;
    // The image comes first, so an object that has both shows its text on top.
    if (auto image = element.object->GetComponent<engine::UIImage>(); image && image->enabled())
      DrawImage(*image, element);
    if (auto text = element.object->GetComponent<engine::UIText>(); text && text->enabled()) DrawText(*text, element);
  }
}

Color UiDrawer::Tint(const engine::UIImage& image, const engine::UIElement& element) {
  Color color = image.color;
  // A selectable on the same object multiplies in its current tint; a disabled one leaves the
  // image's own colour.
  if (auto selectable = element.object->GetComponent<engine::UISelectable>(); selectable && selectable->enabled())
    color = Multiply(color, selectable->CurrentTint());
  color.a *= element.alpha;
  return color;
}

void UiDrawer::DrawImage(const engine::UIImage& image, const engine::UIElement& element) {
  const WebSprite& sprite = _sprites.Get(image.sprite);
  ScreenRect rect = ToScreen(*element.canvas, element.displayRect);
  Color color = Tint(image, element);
  float pixelsPerUnit = element.canvas->ScaleFactor() * element.scale;
  // Zero or a negative multiplier counts as 1, which keeps the division below valid. A border of
  // 32 with multiplier 2 at 1.5 pixels per unit becomes 24 pixels.
  float multiplier = image.pixelsPerUnitMultiplier > 0 ? image.pixelsPerUnitMultiplier : 1;
  float border = static_cast<float>(sprite.border) / multiplier * pixelsPerUnit;
  // Filled images are settled here, before rotation and preserveAspect are looked at, so neither
  // affects them.
  if (image.type == ImageType::Filled) {
    if (image.fillMethod == engine::FillMethod::Radial360)
      return _painter.DrawFilledRadial(sprite, rect, image.fillAmount, color);
    bool vertical = image.fillMethod == engine::FillMethod::Vertical;
    return _painter.DrawFilledLinear(sprite, rect, image.fillAmount, vertical, image.fillOrigin == 1, border, color);
  }
  // Only an unrotated image is sliced. A rotated one goes on to DrawSprite, which takes an angle
  // but no border.
  if (image.type == ImageType::Sliced && element.rotationDegrees == 0) return _painter.DrawSliced(sprite, rect, border, color);
  if (image.preserveAspect) rect = FitAspect(rect, sprite);
  _painter.DrawSprite(sprite, rect.Centre(), {rect.width, rect.height}, element.rotationDegrees, color);
}

void UiDrawer::DrawText(const engine::UIText& text, const engine::UIElement& element) {
  float pixelsPerUnit = element.canvas->ScaleFactor() * element.scale;
  TextStyle style;
  style.pixelSize = text.fontSize * pixelsPerUnit;
  style.minPixelSize = text.autoSize ? text.fontSizeMin * pixelsPerUnit : 0;
  style.wrap = text.wordWrap;
  style.alignment = text.alignment;
  // The outline is a fraction of the font size, so it needs pixelSize from above: 0.1 at 40 pixels
  // gives 4.
  style.outline = text.outlineWidth * style.pixelSize;
  style.outlineColor = text.outlineColor;
  style.alpha = element.alpha;
  _text.Draw(text.Runs(), ToScreen(*element.canvas, element.displayRect), style);
}

}  // namespace webfront
