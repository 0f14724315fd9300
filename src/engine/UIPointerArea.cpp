/*
 * Follows one press from down to up, measuring movement from both the previous point and the
 * starting point.
 */
#include "engine/UIPointerArea.h"

#include <algorithm>
#include <cmath>

#include "engine/TemplateFieldReader.h"

namespace engine {

void UIPointerArea::OnPointerDown(Vec2 canvasPoint) {
  UISelectable::OnPointerDown(canvasPoint);
  _down = _last = canvasPoint;
  _moved = 0;
  PointerDown.Invoke(canvasPoint);
}

void UIPointerArea::OnDrag(Vec2 canvasPoint) {
  Vec2 delta{canvasPoint.x - _last.x, canvasPoint.y - _last.y};
  _last = canvasPoint;
  // Keeps the maximum, so a finger that wanders off and comes back still counts as having moved.
  _moved = std::max(_moved, std::hypot(canvasPoint.x - _down.x, canvasPoint.y - _down.y));
  if (delta.x != 0 || delta.y != 0) Dragged.Invoke(delta);
}

void UIPointerArea::OnPointerUp(Vec2 canvasPoint) {
  // An up without a press raises nothing.
  if (!IsPressed()) return;
  UISelectable::OnPointerUp(canvasPoint);
  PointerUp.Invoke(canvasPoint);
}

}  // namespace engine
