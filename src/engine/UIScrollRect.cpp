/*
 * Turns pointer drags and normalised positions into an offset for the content rectangle. The
 * setters and a drag only change _position and then call Refresh, which derives the content's
 * place from it and the current overflow. OnPointerDown has to run before OnDrag, since it records
 * the point the first move is measured from.
 */
#include "engine/UIScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"

namespace engine {

void UIScrollRect::SetHorizontalNormalizedPosition(float value) {
  _position.x = mathf::Clamp01(value);
  Refresh();
}

void UIScrollRect::SetVerticalNormalizedPosition(float value) {
  _position.y = mathf::Clamp01(value);
  Refresh();
}

Vec2 UIScrollRect::Overflow() const {
  auto own = GetComponent<RectTransform>();
  if (!content || !own) return {};
  UIRect view = own->Rect();
  return {std::max(0.f, content->sizeDelta.x - view.width), std::max(0.f, content->sizeDelta.y - view.height)};
}

void UIScrollRect::Refresh() {
  if (!content) return;
  // The offset below counts from the top-left corner, so the anchors and pivot are forced there on
  // each call.
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};
  Vec2 overflow = Overflow();
  // With a vertical overflow of 400, position 1 gives offset 0 and 0.75 lifts the content by 100.
  content->anchoredPosition = {-_position.x * overflow.x, (1 - _position.y) * overflow.y};
}

void UIScrollRect::OnPointerDown(Vec2 canvasPoint) {
  UISelectable::OnPointerDown(canvasPoint);
  _lastPoint = canvasPoint;
  _dragging = true;
}

void UIScrollRect::OnDrag(Vec2 canvasPoint) {
  if (!_dragging) return;
  Vec2 delta{canvasPoint.x - _lastPoint.x, canvasPoint.y - _lastPoint.y};
  _lastPoint = canvasPoint;
  if (delta.x == 0 && delta.y == 0) return;
  Vec2 overflow = Overflow();
  // The overflow test also keeps the division valid. Subtracting makes the content follow the
  // finger: an upward move of 40 over an overflow of 400 lowers the position by 0.1, and Refresh
  // then raises the content by 40.
  if (horizontal && overflow.x > 0) _position.x = mathf::Clamp01(_position.x - delta.x / overflow.x);
  if (vertical && overflow.y > 0) _position.y = mathf::Clamp01(_position.y - delta.y / overflow.y);
  Refresh();
  // Listeners get the raw pointer move, even when an axis is locked or already at its end.
  Dragged.Invoke(delta);
}

void UIScrollRect::OnPointerUp(Vec2 canvasPoint) {
  UISelectable::OnPointerUp(canvasPoint);
  if (!_dragging) return;
  _dragging = false;
  EndDrag.Invoke();
}

void UIScrollRect::RemapRefs(const CloneMap& map) { map.RemapInPlace(content); }

void UIScrollRect::ReadFields(TemplateFieldReader& reader) {
  ReadSelectableFields(reader);
  reader.Field("content", content).Field("horizontal", horizontal).Field("vertical", vertical);
}

}  // namespace engine
