/*
 * Both Setup overloads work in the same order: subscribe to the toggle, let Finish set the label
 * and state, then pass the default on. Later changes reach the callbacks through the subscriptions
 * kept in _listeners.
 */
#include "debugtool/ToggleWidget.h"

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

ToggleWidget::ToggleWidget(const ToggleWidget& other)
    : ComponentT(other), _descriptionText(other._descriptionText), _toggle(other._toggle) {
  SetHooks(0);
}

void ToggleWidget::Setup(ToggleCallback callback, const ToggleInfo& info) {
  // An empty callback is neither subscribed nor called, but the label and default are still set.
  if (_toggle && callback) _listeners.push_back(_toggle->OnValueChanged.Subscribe(callback));
  Finish(info);
  if (callback) callback(info.DefaultValue);
}

void ToggleWidget::Setup(const CallbackList& valueList, const ToggleInfo& info) {
  // This overload replaces earlier listeners, whereas the single-callback one adds to them.
  _listeners.clear();
  if (_toggle) _listeners.push_back(_toggle->OnValueChanged.Subscribe([valueList](bool v) { valueList.Invoke(v); }));
  Finish(info);
  valueList.Invoke(info.DefaultValue);
}

void ToggleWidget::Finish(const ToggleInfo& info) {
  // Reported but not fatal: the label is still set and Setup still passes the default on.
  if (!_toggle) Err("no toggle set on the widget");
  if (_descriptionText) _descriptionText->text = info.Description;
  if (_toggle) _toggle->SetIsOn(info.DefaultValue, false);
}

void ToggleWidget::SetValue(bool value) {
  if (_toggle) _toggle->SetIsOn(value);
}

void ToggleWidget::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_descriptionText);
  map.RemapInPlace(_toggle);
}

void ToggleWidget::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_descriptionText", _descriptionText).Field("_toggle", _toggle);
}

}  // namespace Quarnel::DebugTool
