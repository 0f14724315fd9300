#pragma once
// Lets a bar's scroll view come to rest on a widget: when enabled and after every drag
// it slides (game clock, _snappingDuration) to the nearest of the stops
// {i / (n - 2) : i = 0 .. n - 2}, n the bar's widget count for a vertical bar and half
// of it (halves to even) for a horizontal one; with n below 3 the stop is 0. 0.2 s
// after it is first enabled the view starts at its top (vertical) or left end.
#include "debugtool/DebugToolBehaviour.h"
#include "engine/Event.h"
#include "engine/UIScrollRect.h"

namespace Quarnel::DebugTool {

class MainView;

class ScrollRectSnapping : public engine::ComponentT<ScrollRectSnapping, DebugToolBehaviour> {
 public:
  static constexpr float START_DELAY = 0.2f;

  ScrollRectSnapping() { SetHooks(0); }
  ScrollRectSnapping(const ScrollRectSnapping& other)
      : ComponentT(other), _snappingDuration(other._snappingDuration) {
    SetHooks(0);
  }

  // The stop nearest to `position` (the lower one on a tie) for `count` stops' worth.
  static float SnapTarget(float position, int count);
  // The count the stops are made from, for a bar of `widgets` widgets.
  static int StopCount(int widgets, bool vertical);
  void Snap();

  void Awake() override;
  void OnEnable() override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  bool IsVertical() const;
  float Position() const;
  void SetPosition(float value);
  engine::Routine SnapRoutine(float target);
  engine::Routine StartRoutine();

  float _snappingDuration = 0.1f;
  engine::Ref<engine::UIScrollRect> _scrollRect;
  engine::Ref<MainView> _mainView;
  engine::RoutineHandle _snappingRoutine;
  bool _started = false;
  engine::Subscription _drags;
};

}  // namespace Quarnel::DebugTool
