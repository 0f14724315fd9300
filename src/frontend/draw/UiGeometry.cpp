/*
 * Turns canvas units into screen pixels and works out the colours and styles the UI painter needs.
 * Shown is the gate: ImageTint dereferences the element's object, while BorderPixels and
 * UiTextStyle dereference its canvas, so they may run only for elements that pass it. Rectangles
 * go through ToScreen, and FitAspect then works on the pixel rectangle it gives.
 */
#include "frontend/draw/UiGeometry.h"

#include <algorithm>

#include "engine/UISelectable.h"

namespace draw {

using engine::Color;

ScreenRect ToScreen(const engine::Canvas& canvas, const engine::UIRect& rect) {
  // Canvas y grows upwards, so the top-left corner on the screen is the canvas rectangle's yMax
  // edge, not its y.
  engine::Vec2 topLeft = canvas.CanvasToScreen({rect.x, rect.yMax()});
  float scale = canvas.ScaleFactor();
  return {topLeft.x, topLeft.y, rect.width * scale, rect.height * scale};
}

bool Shown(const engine::UIElement& element) {
  return element.object && element.canvas && element.alpha > 0 && !element.Hidden();
}

std::optional<ScreenRect> ClipOf(const engine::UIElement& element) {
  if (!element.clipped || !element.canvas) return std::nullopt;
  return ToScreen(*element.canvas, element.clipRect);
}

ScreenRect FitAspect(const ScreenRect& rect, int spriteWidth, int spriteHeight) {
  if (spriteHeight <= 0 || rect.height <= 0) return rect;
  float aspect = static_cast<float>(spriteWidth) / static_cast<float>(spriteHeight);
  // Whichever side is tighter decides. A square sprite in a 200x100 rectangle gets width min(200,
  // 100) = 100 and height 100, and moves 50 to the right.
  float width = std::min(rect.width, rect.height * aspect), height = width / aspect;
  return {rect.x + (rect.width - width) / 2, rect.y + (rect.height - height) / 2, width, height};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color ImageTint(const engine::UIImage& image, const engine::UIElement& element) {
  Color color = image.color;
  if (auto selectable = element.object->GetComponent<engine::UISelectable>(); selectable && selectable->enabled())
    color = Multiply(color, selectable->CurrentTint());
  color.a *= element.alpha;
  return color;
}

float BorderPixels(const engine::UIImage& image, const engine::UIElement& element, int spriteBorder) {
  float pixelsPerUnit = element.canvas->ScaleFactor() * element.scale;
  // A multiplier of zero or less counts as 1, which also avoids dividing by zero. A border of 20
  // with multiplier 2 at 1.5 pixels per unit gives 15 pixels.
  float multiplier = image.pixelsPerUnitMultiplier > 0 ? image.pixelsPerUnitMultiplier : 1;
  return static_cast<float>(spriteBorder) / multiplier * pixelsPerUnit;
}

TextStyle UiTextStyle(const engine::UIText& text, const engine::UIElement& element) {
  float pixelsPerUnit = element.canvas->ScaleFactor() * element.scale;
  TextStyle style;
  style.pixelSize = text.fontSize * pixelsPerUnit;
  style.minPixelSize = text.autoSize ? text.fontSizeMin * pixelsPerUnit : 0;
  style.wrap = text.wordWrap;
  style.alignment = text.alignment;
  // The outline is a fraction of the text's size, so pixelSize must be set before this.
  style.outline = text.outlineWidth * style.pixelSize;
  style.outlineColor = text.outlineColor;
  style.alpha = element.alpha;
  return style;
}

}  // namespace draw
