#pragma once
// A widget's place in the full panel: the slot the widget fills and the switch that
// says whether the widget also goes onto the compact bar. A widget moves between the
// panel and the bar only when a view is shown again.
#include "debugtool/DebugToolBehaviour.h"
#include "debugtool/Widget.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/UIToggle.h"

namespace Quarnel::DebugTool {

class WidgetWrapper : public engine::ComponentT<WidgetWrapper, DebugToolBehaviour> {
 public:
  WidgetWrapper() { SetHooks(0); }
  WidgetWrapper(const WidgetWrapper& other);

  const engine::Ref<Widget>& GetWidget() const { return _widget; }
  // Takes the widget into the slot.
  void SetWidget(engine::Ref<Widget> widget);
  bool IsOnMain() const { return _isOnMain; }
  void SetIsOnMain(bool value);
  // Bound to the switch.
  void OnToggleClick(bool value) { _isOnMain = value; }
  // Puts the widget back into the slot.
  void Show();

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  engine::Ref<engine::GameObject> _parent;
  engine::Ref<Widget> _widget;
  engine::Ref<engine::UIToggle> _toggle;
  bool _isOnMain = false;
  engine::Subscription _toggleClicks;
};

// Moves `widget` under `slot`, filling it, at unit scale.
void PutIntoSlot(engine::GameObject& widget, engine::GameObject& slot);

}  // namespace Quarnel::DebugTool
