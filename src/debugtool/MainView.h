#pragma once
// A compact bar docked at one screen edge, showing the on-main widgets in a row
// (horizontal bars, at the top or bottom) or a column (vertical bars, left or right).
// Shown, it sits at its docked place; collapsed (ShowMinimal) it slides off by its own
// size, a horizontal bar upward and a vertical one to the left, the other way when
// reversed, so only the handle hanging off its inner side stays on the screen.
// Its first child is what moves; the slides run in real time.
#include <vector>

#include "debugtool/View.h"
#include "engine/GameObject.h"
#include "engine/UIRectTransform.h"
#include "engine/UIScrollRect.h"

namespace Quarnel::DebugTool {

class FullView;
class Widget;

class MainView : public engine::ComponentT<MainView, View> {
 public:
  enum class OrientationMode : int32_t { Hor = 0, Vert = 1 };

  MainView() { SetHooks(0); }
  MainView(const MainView& other);

  bool IsReversed() const { return _isReversed; }
  OrientationMode Orientation() const { return _orientation; }
  int WidgetsLen() const override;
  void ShowFull() override;
  void ShowMinimal() override;
  void Hide() override;

  bool IsShown() const { return _child && _child->activeSelf(); }
  engine::Vec2 CollapsedPosition() const;
  engine::Vec2 Position() const { return _view ? _view->anchoredPosition : engine::Vec2{}; }
  const engine::Ref<engine::UIScrollRect>& ScrollRect() const { return _scrollRect; }

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  void MoveWidgetsIn();
  engine::Routine Animate(engine::Vec2 target);
  void SlideTo(engine::Vec2 target);

  engine::Ref<engine::RectTransform> _content;
  OrientationMode _orientation = OrientationMode::Hor;
  engine::Ref<FullView> _fullView;
  bool _isReversed = false;
  engine::Ref<engine::UIScrollRect> _scrollRect;
  engine::RoutineHandle _animationRoutine;
  engine::Ref<engine::RectTransform> _view;
  engine::Ref<engine::GameObject> _child;
  float _animationDuration = 0.1f;
  float _spacing = 12;  // between widgets on the bar, canvas units
};

}  // namespace Quarnel::DebugTool
