#pragma once
// One button set up in the editor, added through the scene's CommonBinder when this
// component is first enabled.
#include "debugtool/BinderInfos.h"
#include "debugtool/DebugToolBehaviour.h"

namespace Quarnel::DebugTool {

class ButtonBinder : public engine::ComponentT<ButtonBinder, DebugToolBehaviour> {
 public:
  ButtonBinder() { SetHooks(0); }
  ButtonBinder(const ButtonBinder& other) : ComponentT(other), _button(other._button) { SetHooks(0); }

  void OnEnable() override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  ButtonBinderInfo _button;
  bool _bound = false;
};

}  // namespace Quarnel::DebugTool
