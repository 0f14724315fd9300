/*
 * Computes layout rectangles on demand by climbing the hierarchy. Rect needs the parent's
 * rectangle, which ParentRect gets from the nearest RectTransform or Canvas above, so the
 * recursion ends at a Canvas or at an empty rectangle. RectIn holds the anchor arithmetic, used
 * unless a layout group places the element.
 */
#include "engine/UIRectTransform.h"

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UICanvas.h"
#include "engine/UIHorizontalLayoutGroup.h"

namespace engine {

void RectTransform::Stretch(float left, float right, float bottom, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // Insets of 10 left and 30 right in a parent 200 wide give position -10 and sizeDelta -40, so
  // the element is 160 wide and spans 10 to 170.
  anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
  sizeDelta = {-(left + right), -(bottom + top)};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

UIRect RectTransform::RectIn(const UIRect& parent) const {
  Vec2 boxMin = parent.PointAt(anchorMin);
  Vec2 boxMax = parent.PointAt(anchorMax);
  Vec2 size = boxMax - boxMin + sizeDelta;
  Vec2 pivotPoint = boxMin + Vec2{(boxMax.x - boxMin.x) * pivot.x, (boxMax.y - boxMin.y) * pivot.y} + anchoredPosition;
  return {pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y};
}

UIRect RectTransform::ParentRect() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
    if (auto rect = p->GetComponent<RectTransform>()) return rect->Rect();
    if (auto canvas = p->GetComponent<Canvas>()) return canvas->Rect();
  }
  return {};
}

UIRect RectTransform::Rect() const {
  // An object that carries a Canvas takes the canvas rectangle, and its own anchors are ignored.
  if (auto canvas = gameObject().GetComponent<Canvas>()) return canvas->Rect();
  GameObject* parent = gameObject().parent();
  auto group = parent ? parent->GetComponent<HorizontalLayoutGroup>() : Ref<HorizontalLayoutGroup>();
  UIRect parentRect = ParentRect();
  // Arrange works out the whole row for each child that asks, and the child then picks its own
  // slot by identity.
  if (group && group->enabled() && group->Drives(*this))
    for (const auto& slot : group->Arrange(parentRect))
      if (slot.child.Get() == this) return slot.rect;
  return RectIn(parentRect);
}

void RectTransform::ReadFields(TemplateFieldReader& reader) {
  reader.Field("anchorMin", anchorMin)
      .Field("anchorMax", anchorMax)
      .Field("pivot", pivot)
      .Field("anchoredPosition", anchoredPosition)
      .Field("sizeDelta", sizeDelta);
}

}  // namespace engine
