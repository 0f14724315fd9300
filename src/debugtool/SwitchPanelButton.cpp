/*
 * Awake finds the FullView above the button and subscribes to its clicks, and OnClick hands the
 * configured panel name on to that view.
 */
#include "debugtool/SwitchPanelButton.h"

#include "debugtool/FullView.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIButton.h"

namespace Quarnel::DebugTool {

void SwitchPanelButton::Awake() {
  _fullView = gameObject().GetComponentInParent<FullView>();
  auto button = GetComponent<engine::UIButton>();
  if (!button) {
    Err("needs a UIButton on its object");
    return;
  }
  engine::Ref<SwitchPanelButton> self(this);
  _clicks = button->OnClick.Subscribe([self] {
    if (self) self->OnClick();
  });
}

void SwitchPanelButton::OnClick() {
  // With no FullView among the parents a click does nothing.
  if (_fullView) _fullView->SwitchPanel(_panelName);
}

void SwitchPanelButton::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_panelName", _panelName); }

}  // namespace Quarnel::DebugTool
