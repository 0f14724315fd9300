#pragma once
// The topmost UI element under a screen point that takes the pointer: a
// UISelectable (interactable or not), or an image or text with raycastTarget.
// Elements whose CanvasGroups block no raycasts, or whose alpha is 0, are skipped.
// `selectable` is the first enabled UISelectable on the element or above it.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UISelectable.h"

namespace engine {

class Scene;

struct UIHit {
  Ref<GameObject> object;
  Ref<UISelectable> selectable;
  Vec2 canvasPoint;  // the point in the element's canvas units
  explicit operator bool() const { return static_cast<bool>(object); }
};

UIHit UIHitTest(const Scene& scene, Vec2 screenPoint);
inline bool IsOverUI(const Scene& scene, Vec2 screenPoint) { return static_cast<bool>(UIHitTest(scene, screenPoint)); }

}  // namespace engine
