/*
 * The panel name comes from the template fields, while the view and the click subscription are set
 * up at run time in Awake.
 */
#pragma once
// A tab of the full panel: shows the sub-panel named _panelName.
#include <string>

#include "debugtool/DebugToolBehaviour.h"
#include "engine/Event.h"

namespace Quarnel::DebugTool {

class FullView;

class SwitchPanelButton : public engine::ComponentT<SwitchPanelButton, DebugToolBehaviour> {
 public:
  SwitchPanelButton() { SetHooks(0); }
  // Only the name is copied; the copy has no view or click subscription until its own Awake runs.
  SwitchPanelButton(const SwitchPanelButton& other) : ComponentT(other), _panelName(other._panelName) { SetHooks(0); }

  const std::string& PanelName() const { return _panelName; }
  void OnClick();
  void Awake() override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  std::string _panelName;
  engine::Ref<FullView> _fullView;
  engine::Subscription _clicks;
};

}  // namespace Quarnel::DebugTool
