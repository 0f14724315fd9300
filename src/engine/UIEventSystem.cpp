/*
 * Turns finger states into pointer calls on UI elements. Update() passes each finger to Handle(),
 * which opens a press on a hit, sends drags while it lasts and ends it through Release(); _presses
 * carries the target from frame to frame. The press stays with the element hit first, wherever the
 * finger moves, unless HandOverDrag() gives it to a scroll view.
 */
#include "engine/UIEventSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/UICanvas.h"
#include "engine/UIHitTest.h"
#include "engine/UIScrollRect.h"

namespace engine {

namespace {

Vec2 CanvasPointOf(const UISelectable& target, Vec2 screen) {
  auto canvas = target.gameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

bool HasFinger(const std::vector<Finger>& fingers, int index) {
  return std::any_of(fingers.begin(), fingers.end(), [index](const Finger& f) { return f.index == index; });
}

}  // namespace

void UIEventSystem::Update() {
  const auto& fingers = scene()->input().Fingers();
  for (const auto& finger : fingers) Handle(finger);
  // A finger that left the list without going up (focus lost) presses nothing any more.
  std::erase_if(_presses, [&](Press& p) {
    if (HasFinger(fingers, p.finger)) return false;
    // The finger's last position is not kept, so a default point is sent, and no click follows.
    if (p.target) p.target->OnPointerUp(CanvasPointOf(*p.target, {}));
    return true;
  });
}

void UIEventSystem::Handle(const Finger& finger) {
  // A down is ignored while the finger still has a press, so it holds one at a time.
  if (finger.down && !Find(finger.index)) {
    UIHit hit = UIHitTest(*scene(), finger.screenPosition);
    if (hit.selectable && hit.selectable->IsInteractable()) {
      _presses.push_back({finger.index, hit.selectable, finger.screenPosition});
      hit.selectable->OnPointerDown(hit.canvasPoint);
    }
  }
  // Looked up after the down is handled, so a finger that goes down and up within one update is
  // pressed and released in the same call.
  Press* press = Find(finger.index);
  if (!press) return;
  if (!press->target) {
    std::erase_if(_presses, [&](const Press& p) { return p.finger == finger.index; });
    return;
  }
  if (finger.up || !finger.isActive) {
    Release(finger, *press);
    return;
  }
  if (!press->target->TakesDrags()) HandOverDrag(finger, *press);
  press->target->OnDrag(CanvasPointOf(*press->target, finger.screenPosition));
}

// A drag that starts on a button of a scroll view scrolls the view; the button is let
// go without a click.
void UIEventSystem::HandOverDrag(const Finger& finger, Press& press) {
  Vec2 moved{finger.screenPosition.x - press.downScreen.x, finger.screenPosition.y - press.downScreen.y};
  if (moved.x * moved.x + moved.y * moved.y < DRAG_THRESHOLD_PIXELS * DRAG_THRESHOLD_PIXELS) return;
  // Searching from the parent leaves out the target's own object.
  const GameObject* parent = press.target->gameObject().parent();
  Ref<UIScrollRect> scroll = parent ? parent->GetComponentInParent<UIScrollRect>() : Ref<UIScrollRect>();
  if (!scroll || !scroll->enabled() || !scroll->IsInteractable()) return;
  press.target->OnPointerUp(CanvasPointOf(*press.target, finger.screenPosition));
  press.target = scroll;
  // Pressed at the original down point; Handle() then sends the current point as a drag, so the
  // view hears of the distance already moved.
  scroll->OnPointerDown(CanvasPointOf(*scroll, press.downScreen));
}

void UIEventSystem::Release(const Finger& finger, Press& press) {
  // Copied first, because the erase below removes the entry that press refers to.
  Ref<UISelectable> target = press.target;
  int index = finger.index;
  std::erase_if(_presses, [index](const Press& p) { return p.finger == index; });
  Vec2 point = CanvasPointOf(*target, finger.screenPosition);
  target->OnPointerUp(point);
  UIHit hit = UIHitTest(*scene(), finger.screenPosition);
  // After a hand-over the target is the scroll view, so a button still under the finger gets no
  // click.
  if (hit.selectable == target && target->IsInteractable()) target->OnPointerClick(point);
}

UIEventSystem::Press* UIEventSystem::Find(int finger) {
  for (auto& p : _presses)
    if (p.finger == finger) return &p;
  return nullptr;
}

// Update() is what normally ends presses, so held elements are let go here, without a click.
void UIEventSystem::OnDisable() {
  for (auto& p : _presses)
    if (p.target) p.target->OnPointerUp({});
  _presses.clear();
}

}  // namespace engine
