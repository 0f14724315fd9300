/*
 * Holds a widget in its panel slot and tracks the switch beside it. SetWidget stores the widget
 * and calls Show, which can be called again later to bring the widget back after it has been
 * placed elsewhere. The switch only updates _isOnMain and moves nothing itself.
 */
#include "debugtool/WidgetWrapper.h"

#include "engine/TemplateFieldReader.h"
#include "engine/UIRectTransform.h"

namespace Quarnel::DebugTool {

void PutIntoSlot(engine::GameObject& widget, engine::GameObject& slot) {
  widget.SetParent(&slot, false);
  // Offset and scale from the former place are cleared, so they do not carry over into the new
  // slot.
  widget.transform().SetLocalPosition(engine::Vec3{});
  widget.transform().SetLocalScale(engine::Vec3::One());
  if (auto rect = widget.GetComponent<engine::RectTransform>()) {
    rect->Stretch();
    rect->pivot = {0.5f, 0.5f};
  }
}

// The widget itself is not copied; a copy holds none until SetWidget is called or one is otherwise
// assigned.
WidgetWrapper::WidgetWrapper(const WidgetWrapper& other)
    : ComponentT(other), _parent(other._parent), _toggle(other._toggle), _isOnMain(other._isOnMain) {
  SetHooks(0);
}

void WidgetWrapper::Awake() {
  if (!_toggle) return;
  engine::Ref<WidgetWrapper> self(this);
  _toggleClicks = _toggle->OnValueChanged.Subscribe([self](bool v) {
    if (self) self->OnToggleClick(v);
  });
}

void WidgetWrapper::SetWidget(engine::Ref<Widget> widget) {
  _widget = std::move(widget);
  Show();
}

void WidgetWrapper::SetIsOnMain(bool value) {
  // The field is written here directly, so it is right even when there is no switch to report
  // back.
  _isOnMain = value;
  if (_toggle) _toggle->SetIsOn(value, false);
}

void WidgetWrapper::Show() {
  // An empty wrapper is normal and returns quietly; a widget without a slot is an error.
  if (!_widget) return;
  if (!_parent) {
    Err("no slot set for the widget");
    return;
  }
  PutIntoSlot(_widget->gameObject(), *_parent);
}

void WidgetWrapper::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_parent);
  map.RemapInPlace(_widget);
  map.RemapInPlace(_toggle);
}

void WidgetWrapper::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_parent", _parent).Field("_toggle", _toggle);
}

}  // namespace Quarnel::DebugTool
