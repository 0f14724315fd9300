#pragma once
// One of the four placement switches of the full panel: on while its placing is the
// window's, and switching it on moves the bar there. Switching the current one off
// turns it straight back on, so one of the four is always on.
#include "debugtool/DebugToolBehaviour.h"
#include "debugtool/Window.h"
#include "engine/Event.h"
#include "engine/UIToggle.h"

namespace Quarnel::DebugTool {

class PlacingSwitcherToggle : public engine::ComponentT<PlacingSwitcherToggle, DebugToolBehaviour> {
 public:
  PlacingSwitcherToggle() { SetHooks(0); }
  PlacingSwitcherToggle(const PlacingSwitcherToggle& other)
      : ComponentT(other), _placingType(other._placingType) {
    SetHooks(0);
  }

  Window::ScreenPlacing PlacingType() const { return _placingType; }
  void OnValueChanged(bool isOn);

  void Awake() override;
  void OnEnable() override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  void ShowCurrent();

  Window::ScreenPlacing _placingType = Window::ScreenPlacing::Up;
  engine::Ref<Window> _window;
  engine::Ref<engine::UIToggle> _toggle;
  engine::Subscription _values;
  engine::Subscription _windowChanges;
};

}  // namespace Quarnel::DebugTool
