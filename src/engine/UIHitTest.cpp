/*
 * Walks the scene's collected UI elements from last to first and returns the first one that shows
 * the point and takes the pointer.
 */
#include "engine/UIHitTest.h"

#include "engine/UIElementList.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

namespace engine {

namespace {

Ref<UISelectable> SelectableOf(const GameObject& object) {
  // The climb starts at the object itself, so a raycast-target label inside a button reports the
  // button as its selectable.
  for (const GameObject* g = &object; g; g = g->parent())
    if (auto s = g->GetComponent<UISelectable>(); s && s->enabled()) return s;
  return {};
}

bool TakesPointer(const GameObject& object) {
  if (auto s = object.GetComponent<UISelectable>(); s && s->enabled()) return true;
  if (auto image = object.GetComponent<UIImage>(); image && image->enabled() && image->raycastTarget) return true;
  auto text = object.GetComponent<UIText>();
  return text && text->enabled() && text->raycastTarget;
}

}  // namespace

UIHit UIHitTest(const Scene& scene, Vec2 screenPoint) {
  auto elements = CollectUIElements(scene);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->blocksRaycasts || it->alpha <= 0 || !it->object || !it->canvas) continue;
    // Elements may sit on different canvases, so the screen point is converted again for each one.
    Vec2 point = it->canvas->ScreenToCanvas(screenPoint);
    if (!it->Shows(point) || !TakesPointer(*it->object)) continue;
    return {it->object, SelectableOf(*it->object), point};
  }
  return {};
}

}  // namespace engine
