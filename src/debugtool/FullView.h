#pragma once
// The full panel: every control in its wrapper (with its on-main switch), stacked in
// a scrolling list, and tabbed sub-panels, of which one is shown at a time. It grows
// from nothing when shown and shrinks away when hidden, in real time.
#include <string>
#include <vector>

#include "debugtool/View.h"
#include "debugtool/Widget.h"
#include "debugtool/WidgetWrapper.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIRectTransform.h"
#include "engine/UIScrollRect.h"

namespace Quarnel::DebugTool {

class FullView : public engine::ComponentT<FullView, View> {
 public:
  struct SubView {
    engine::Ref<engine::GameObject> Panel;  // its name is the tab's name
    engine::Ref<engine::UIButton> Button;
    float Height = 0;  // the panel's height while this tab shows; 0: as authored
    void ReadFields(engine::TemplateFieldReader& reader);
  };

  FullView() { SetHooks(0); }
  FullView(const FullView& other);

  void AddWidget(engine::Ref<Widget> widget, bool isOnMain);
  void SwitchPanel(const std::string& panelName);
  const std::string& CurrentPanel() const { return _current; }
  bool HasPanel(const std::string& panelName) const;
  // Whether the widget's wrapper has it on the bar too.
  bool IsOnMain(const Widget& widget) const;
  std::vector<engine::Ref<Widget>> GetActiveOnMainWidgets() const;
  const std::vector<engine::Ref<WidgetWrapper>>& Wrappers() const { return _widgetWrappers; }

  int WidgetsLen() const override { return static_cast<int>(GetActiveOnMainWidgets().size()); }
  void ShowFull() override;
  void ShowMinimal() override { ShrinkAway(); }
  void Hide() override { ShrinkAway(); }
  bool IsShown() const { return _child && _child->activeSelf(); }

  void Awake() override;
  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  void ShrinkAway();
  void LayOutWrappers();
  void ScaleTo(float target, bool deactivateAtEnd);
  engine::Routine Animate(float target, bool deactivateAtEnd);
  void SetScale(float scale);

  engine::Ref<engine::GameObject> _wrapperPrefab;
  engine::Ref<engine::RectTransform> _content;
  engine::Ref<engine::UIScrollRect> _scrollRect;
  std::vector<SubView> _panels;
  engine::Ref<engine::GameObject> _child;
  engine::Ref<engine::RectTransform> _view;
  std::vector<engine::Ref<WidgetWrapper>> _widgetWrappers;
  engine::RoutineHandle _animationRoutine;
  float _animationDuration = 0.1f;
  float _spacing = 10;
  float _authoredHeight = 0;
  std::string _current;
};

}  // namespace Quarnel::DebugTool
