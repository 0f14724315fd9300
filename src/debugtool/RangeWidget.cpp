/*
 * Sets up a slider with its limits, description and default, and keeps a text showing its value.
 * Both Setup forms subscribe the caller's listener first and then share Finish, which adds the
 * widget's own listener before it applies the default.
 */
#include "debugtool/RangeWidget.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

RangeWidget::RangeWidget(const RangeWidget& other)
    : ComponentT(other),
      _descriptionText(other._descriptionText),
      _valueText(other._valueText),
      _minText(other._minText),
      _maxText(other._maxText),
      _slider(other._slider) {
  SetHooks(0);
}

// Rounds to two decimals for display only: 0.5 gives "0.50", while listeners get the slider's own
// value.
std::string RangeWidget::FormatValue(float value) { return fmt::format("{:.2f}", value); }

void RangeWidget::Setup(RangeCallback callback, const RangeInfo& info) {
  if (_slider && callback) _listeners.push_back(_slider->OnValueChanged.Subscribe(std::move(callback)));
  Finish(info);
}

void RangeWidget::Setup(const CallbackList& valueList, const RangeInfo& info) {
  // Also drops the ShowValue subscription of an earlier set-up; Finish adds it again.
  _listeners.clear();
  if (_slider) _listeners.push_back(_slider->OnValueChanged.Subscribe([valueList](float v) { valueList.Invoke(v); }));
  Finish(info);
}

void RangeWidget::Finish(const RangeInfo& info) {
  if (!_slider) {
    Err("no slider set on the widget");
    return;
  }
  // The limits go in before the default, since the slider clamps to them: a default of 5 would be
  // cut to 1 under old limits of 0 to 1.
  _slider->SetRange(info.MinValue, info.MaxValue);
  if (_minText) _minText->text = FormatValue(info.MinValue);
  if (_maxText) _maxText->text = FormatValue(info.MaxValue);
  engine::Ref<RangeWidget> self(this);
  _listeners.push_back(_slider->OnValueChanged.Subscribe([self](float v) {
    if (self) self->ShowValue(v);
  }));
  if (_descriptionText) _descriptionText->text = info.Description;
  _slider->SetValue(info.DefaultValue);
  ShowValue(_slider->Value());  // also when the default was already the slider's value
}

void RangeWidget::ShowValue(float value) {
  if (_valueText) _valueText->text = FormatValue(value);
}

void RangeWidget::SetValue(float value) {
  if (_slider) _slider->SetValue(value);
}

// Points a clone at its own texts and slider rather than the source's.
void RangeWidget::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_descriptionText);
  map.RemapInPlace(_valueText);
  map.RemapInPlace(_minText);
  map.RemapInPlace(_maxText);
  map.RemapInPlace(_slider);
}

void RangeWidget::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_descriptionText", _descriptionText)
      .Field("_valueText", _valueText)
      .Field("_minText", _minText)
      .Field("_maxText", _maxText)
      .Field("_slider", _slider);
}

}  // namespace Quarnel::DebugTool
