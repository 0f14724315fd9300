/*
 * Enabling the component and ending a drag both lead to Snap, which reads the scroll position,
 * picks a stop and starts a coroutine that moves the view there frame by frame. Awake has to find
 * the scroll rect first: without it Snap returns and the position accessors do nothing. The axis
 * is asked of the parent MainView at each access, and is horizontal when there is none.
 */
#include "debugtool/ScrollRectSnapping.h"

#include <algorithm>
#include <cmath>

#include "debugtool/MainView.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/Time.h"

namespace Quarnel::DebugTool {

float ScrollRectSnapping::SnapTarget(float position, int count) {
  // With a count of 2 there would be zero steps and a division by zero below.
  if (count < 3) return 0;
  // A count of 5 gives 3 steps and the stops 0, 1/3, 2/3 and 1; position 0.4 then settles on 1/3.
  int steps = count - 2;
  float best = 0;
  float bestDistance = std::abs(position);
  for (int i = 1; i <= steps; ++i) {
    float stop = static_cast<float>(i) / static_cast<float>(steps);
    float distance = std::abs(position - stop);
    if (distance < bestDistance) {  // strictly nearer: a tie keeps the lower stop
      best = stop;
      bestDistance = distance;
    }
  }
  return best;
}

int ScrollRectSnapping::StopCount(int widgets, bool vertical) {
  if (vertical) return widgets;
  // In the default rounding mode 5 widgets (2.5) count as 2 and 7 widgets (3.5) as 4.
  return static_cast<int>(std::nearbyint(static_cast<double>(widgets) / 2.0));
}

void ScrollRectSnapping::Awake() {
  _scrollRect = GetComponent<engine::UIScrollRect>();
  _mainView = gameObject().GetComponentInParent<MainView>();
  if (!_scrollRect) {
    Err("needs a UIScrollRect on its object");
    return;
  }
  engine::Ref<ScrollRectSnapping> self(this);
  _drags = _scrollRect->EndDrag.Subscribe([self] {
    if (self) self->Snap();
  });
}

void ScrollRectSnapping::OnEnable() {
  Snap();
  if (_started) return;
  _started = true;
  StartCoroutine(StartRoutine());
}

bool ScrollRectSnapping::IsVertical() const {
  return _mainView && _mainView->Orientation() == MainView::OrientationMode::Vert;
}

float ScrollRectSnapping::Position() const {
  if (!_scrollRect) return 0;
  return IsVertical() ? _scrollRect->VerticalNormalizedPosition() : _scrollRect->HorizontalNormalizedPosition();
}

void ScrollRectSnapping::SetPosition(float value) {
  if (!_scrollRect) return;
  if (IsVertical()) _scrollRect->SetVerticalNormalizedPosition(value);
  else _scrollRect->SetHorizontalNormalizedPosition(value);
}

void ScrollRectSnapping::Snap() {
  if (!_scrollRect || !isActiveAndEnabled()) return;
  // A slide still under way is stopped first, or two routines would write the position in the same
  // frames.
  StopCoroutine(_snappingRoutine);
  int widgets = _mainView ? _mainView->WidgetsLen() : 0;
  _snappingRoutine = StartCoroutine(SnapRoutine(SnapTarget(Position(), StopCount(widgets, IsVertical()))));
}

engine::Routine ScrollRectSnapping::SnapRoutine(float target) {
  float start = Position();
  float elapsed = 0;
  for (;;) {
    // A duration of zero or less makes t 1 on the first pass, so the view jumps and nothing is
    // divided by zero.
    float t = _snappingDuration > 0 ? std::clamp(elapsed / _snappingDuration, 0.f, 1.f) : 1.f;
    SetPosition(start + t * (target - start));
    // Tested after the write, so the clamped last step is applied: at 0.1 s and 0.04 s frames t
    // runs 0, 0.4, 0.8, 1.
    if (t >= 1) co_return;
    co_await engine::NextFrame();
    elapsed += time().deltaTime;
  }
}

engine::Routine ScrollRectSnapping::StartRoutine() {
  co_await engine::WaitForSeconds(START_DELAY);
  SetPosition(IsVertical() ? 1.f : 0.f);
}

void ScrollRectSnapping::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_snappingDuration", _snappingDuration);
}

}  // namespace Quarnel::DebugTool
