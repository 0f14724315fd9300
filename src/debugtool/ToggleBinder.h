#pragma once
// One toggle set up in the editor, added through the scene's CommonBinder when this
// component is first enabled.
#include "debugtool/BinderInfos.h"
#include "debugtool/DebugToolBehaviour.h"

namespace Quarnel::DebugTool {

class ToggleBinder : public engine::ComponentT<ToggleBinder, DebugToolBehaviour> {
 public:
  ToggleBinder() { SetHooks(0); }
  ToggleBinder(const ToggleBinder& other) : ComponentT(other), _toggle(other._toggle) { SetHooks(0); }

  void OnEnable() override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  ToggleBinderInfo _toggle;
  bool _bound = false;
};

}  // namespace Quarnel::DebugTool
