#pragma once
// An on/off control. Set-up puts the toggle at its default and hands the default to
// the callback (or the list) at once, so the member starts where the control shows.
#include <vector>

#include "debugtool/CallbackList.h"
#include "debugtool/Widget.h"
#include "debugtool/WidgetInfos.h"
#include "engine/Event.h"
#include "engine/UIText.h"
#include "engine/UIToggle.h"
#include "extensions/MarkedMember.h"

namespace Quarnel::DebugTool {

class ToggleWidget : public engine::ComponentT<ToggleWidget, Widget> {
 public:
  ToggleWidget() { SetHooks(0); }
  ToggleWidget(const ToggleWidget& other);

  void Setup(ToggleCallback callback, const ToggleInfo& info);
  void Setup(const CallbackList& valueList, const ToggleInfo& info);
  // Sets the toggle as a click would (listeners hear of a change).
  void SetValue(bool value);
  bool Value() const { return _toggle && _toggle->IsOn(); }

  WidgetKind Kind() const override { return WidgetKind::Toggle; }
  std::string Label() const override { return _descriptionText ? _descriptionText->text : ""; }

  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  void Finish(const ToggleInfo& info);

  engine::Ref<engine::UIText> _descriptionText;
  engine::Ref<engine::UIToggle> _toggle;
  std::vector<engine::Subscription> _listeners;
};

}  // namespace Quarnel::DebugTool
