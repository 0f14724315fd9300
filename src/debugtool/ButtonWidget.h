#pragma once
// A button control. The code form adds its callback to the button's click list; the
// list form (controls set in the editor) replaces what the widget put there before.
#include <vector>

#include "debugtool/CallbackList.h"
#include "debugtool/Widget.h"
#include "debugtool/WidgetInfos.h"
#include "engine/Event.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "extensions/MarkedMember.h"

namespace Quarnel::DebugTool {

class ButtonWidget : public engine::ComponentT<ButtonWidget, Widget> {
 public:
  ButtonWidget() { SetHooks(0); }
  ButtonWidget(const ButtonWidget& other);

  void Setup(ButtonCallback callback, const ButtonInfo& info);
  void Setup(const CallbackList& clickList, const ButtonInfo& info);
  // Runs the button's click list as a tap would, wherever the widget is now (the bar,
  // the panel, or a view not shown); false when the widget has no button.
  bool Press();

  WidgetKind Kind() const override { return WidgetKind::Button; }
  std::string Label() const override { return _descriptionText ? _descriptionText->text : ""; }
  void SetDescriptionText(engine::Ref<engine::UIText> text) { _descriptionText = std::move(text); }

  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  void FindButton();
  void SetDescription(const std::string& description);

  engine::Ref<engine::UIText> _descriptionText;
  engine::Ref<engine::UIButton> _button;
  std::vector<engine::Subscription> _clicks;
};

}  // namespace Quarnel::DebugTool
