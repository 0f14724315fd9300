#pragma once
// The UI canvases on the screen: where an element's rectangle and clip go, the tint of
// an image (its colour, its button's state, its groups' alpha), a sliced image's border
// in pixels and a text's style.
#include <optional>

#include "engine/UIElementList.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "frontend/draw/ScreenRect.h"
#include "frontend/draw/TextPlacement.h"

namespace draw {

// A canvas rectangle on the screen (y flipped).
ScreenRect ToScreen(const engine::Canvas& canvas, const engine::UIRect& rect);
// Whether the element shows at all.
bool Shown(const engine::UIElement& element);
// The rectangle that limits its drawing; none: no limit.
std::optional<ScreenRect> ClipOf(const engine::UIElement& element);
// The largest rectangle of the sprite's shape centred in `rect`.
ScreenRect FitAspect(const ScreenRect& rect, int spriteWidth, int spriteHeight);

engine::Color Multiply(engine::Color a, engine::Color b);
engine::Color ImageTint(const engine::UIImage& image, const engine::UIElement& element);
// A sliced sprite's border (`spriteBorder` texels) on the screen.
float BorderPixels(const engine::UIImage& image, const engine::UIElement& element, int spriteBorder);
TextStyle UiTextStyle(const engine::UIText& text, const engine::UIElement& element);

}  // namespace draw
