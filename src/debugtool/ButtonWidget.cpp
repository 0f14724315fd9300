/*
 * Connects a UIButton's click event to either a plain callback or an editor-set callback list, and
 * shows the description in the widget's text. The button is looked up on first need and kept, so
 * Setup and Press work in either order. The subscriptions are held in the widget, beside the
 * button they belong to.
 */
#include "debugtool/ButtonWidget.h"

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

const char* WidgetKindName(WidgetKind kind) {
  switch (kind) {
    case WidgetKind::Button: return "button";
    case WidgetKind::Toggle: return "toggle";
    case WidgetKind::Range: return "range";
  }
  return "unknown";
}

// Leaves out _button and _clicks, so a clone looks up its own button and starts with no
// subscriptions.
ButtonWidget::ButtonWidget(const ButtonWidget& other) : ComponentT(other), _descriptionText(other._descriptionText) {
  SetHooks(0);
}

void ButtonWidget::FindButton() {
  if (!_button) _button = GetComponent<engine::UIButton>();
  if (!_button) Err("no UIButton on the widget's object");
}

void ButtonWidget::Setup(ButtonCallback callback, const ButtonInfo& info) {
  FindButton();
  // An empty callback adds no subscription, but the description is still set.
  if (_button && callback) _clicks.push_back(_button->OnClick.Subscribe(std::move(callback)));
  SetDescription(info.Description);
}

void ButtonWidget::Setup(const CallbackList& clickList, const ButtonInfo& info) {
  FindButton();
  _clicks.clear();
  // The list is captured by value because the click runs long after the caller's reference may
  // have ended.
  if (_button) _clicks.push_back(_button->OnClick.Subscribe([clickList] { clickList.Invoke({}); }));
  SetDescription(info.Description);
}

bool ButtonWidget::Press() {
  FindButton();
  if (!_button) return false;
  _button->OnClick.Invoke();
  return true;
}

void ButtonWidget::SetDescription(const std::string& description) {
  if (_descriptionText) _descriptionText->text = description;
}

void ButtonWidget::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_descriptionText); }

void ButtonWidget::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_descriptionText", _descriptionText); }

}  // namespace Quarnel::DebugTool
