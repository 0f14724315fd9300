#pragma once
// Every visible UI element of a scene in drawing order (back to front): canvases by
// sortingOrder (then scene order), inside a canvas depth first, parents before
// children, children in order. One walk computes what drawing and hit testing both
// need, so they always agree on what is where.
#include <vector>

#include "engine/GameObject.h"
#include "engine/UICanvas.h"
#include "engine/UIRect.h"

namespace engine {

class Scene;

struct UIElement {
  Ref<GameObject> object;
  Ref<Canvas> canvas;
  UIRect layoutRect;    // before any scale
  UIRect displayRect;   // as drawn: with the scales of the element and its parents
  float alpha = 1;      // product of the CanvasGroups above and on it
  float rotationDegrees = 0;  // z rotation of the element and its parents
  bool blocksRaycasts = true;
  bool interactable = true;   // no CanvasGroup above turns interaction off
  float scale = 1;      // vertical display scale, for text sizes
  bool clipped = false; // a RectMask above (or on it) limits it to clipRect
  UIRect clipRect;      // display units, as displayRect
  // Whether the point is inside the element and not cut off by a mask.
  bool Shows(Vec2 canvasPoint) const { return displayRect.Contains(canvasPoint) && (!clipped || clipRect.Contains(canvasPoint)); }
  // Wholly cut off by a mask: nothing of it is drawn.
  bool Hidden() const;
};

std::vector<UIElement> CollectUIElements(const Scene& scene);

}  // namespace engine
