/*
 * Keeps a toggle in step with one placing of the Window above it. Switching on goes through
 * OnValueChanged to SwitchPlacing, and the window's Changed event comes back to ShowCurrent, which
 * sets the toggle from the window's current placing.
 */
#include "debugtool/PlacingSwitcherToggle.h"

#include "debugtool/DebugToolEnumNames.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

void PlacingSwitcherToggle::Awake() {
  _window = gameObject().GetComponentInParent<Window>();
  _toggle = GetComponent<engine::UIToggle>();
  // Returning here leaves both subscriptions unmade; OnEnable and ShowCurrent test _toggle
  // themselves.
  if (!_toggle) {
    Err("needs a UIToggle on its object");
    return;
  }
  engine::Ref<PlacingSwitcherToggle> self(this);
  _values = _toggle->OnValueChanged.Subscribe([self](bool on) {
    if (self) self->OnValueChanged(on);
  });
  if (_window)
    _windowChanges = _window->Changed.Subscribe([self] {
      if (self) self->ShowCurrent();
    });
}

void PlacingSwitcherToggle::OnEnable() {
  if (_window && _toggle && _window->CurrentScreenPlacing() == _placingType) _toggle->SetIsOn(true);
  ShowCurrent();
}

void PlacingSwitcherToggle::OnValueChanged(bool isOn) {
  if (!_window) return;
  if (isOn) _window->SwitchPlacing(_placingType);
  else ShowCurrent();
}

void PlacingSwitcherToggle::ShowCurrent() {
  // The window's placing decides, whatever state the toggle was in.
  if (_window && _toggle) _toggle->SetIsOn(_window->CurrentScreenPlacing() == _placingType, false);
}

void PlacingSwitcherToggle::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_placingType", _placingType);
}

}  // namespace Quarnel::DebugTool
