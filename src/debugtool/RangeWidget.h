#pragma once
// A slider control with its value and its limits shown with two decimals. Set-up puts
// the slider at its default; as with any change of value, that reaches the callback.
#include <string>
#include <vector>

#include "debugtool/CallbackList.h"
#include "debugtool/Widget.h"
#include "debugtool/WidgetInfos.h"
#include "engine/Event.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"
#include "extensions/MarkedMember.h"

namespace Quarnel::DebugTool {

class RangeWidget : public engine::ComponentT<RangeWidget, Widget> {
 public:
  RangeWidget() { SetHooks(0); }
  RangeWidget(const RangeWidget& other);

  void Setup(RangeCallback callback, const RangeInfo& info);
  void Setup(const CallbackList& valueList, const RangeInfo& info);
  // Moves the slider as a finger would (clamped to its limits; listeners hear of it).
  void SetValue(float value);
  float Value() const { return _slider ? _slider->Value() : 0.f; }

  WidgetKind Kind() const override { return WidgetKind::Range; }
  std::string Label() const override { return _descriptionText ? _descriptionText->text : ""; }

  static std::string FormatValue(float value);

  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  void Finish(const RangeInfo& info);
  void ShowValue(float value);

  engine::Ref<engine::UIText> _descriptionText;
  engine::Ref<engine::UIText> _valueText;
  engine::Ref<engine::UIText> _minText;
  engine::Ref<engine::UIText> _maxText;
  engine::Ref<engine::UISlider> _slider;
  std::vector<engine::Subscription> _listeners;
};

}  // namespace Quarnel::DebugTool
