/*
 * Holds a number within a range and stretches the fill rectangle to match it. Pointer positions
 * become a 0..1 fraction, then a value, and end in SetValue, which is where clamping, rounding,
 * the fill and the event are handled.
 */
#include "engine/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"

namespace engine {

void UISlider::SetValue(float value, bool notify) {
  // The limits are sorted first because std::clamp is undefined when the low bound exceeds the
  // high one.
  float hi = std::max(minValue, maxValue);
  float clamped = std::clamp(value, std::min(minValue, maxValue), hi);
  if (wholeNumbers) clamped = std::round(clamped);
  // Compared after clamping and rounding, so with wholeNumbers a drag from 2.1 to 2.4 stays at 2
  // and raises no event.
  bool changed = clamped != _value;
  _value = clamped;
  // Runs even for an unchanged value, because SetRange may have altered the fraction it stands
  // for.
  UpdateFill();
  if (changed && notify) OnValueChanged.Invoke(_value);
}

float UISlider::NormalizedValue() const {
  // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 4 gives -6
  // / -10 = 0.6.
  if (maxValue == minValue) return 0;
  return mathf::Clamp01((_value - minValue) / (maxValue - minValue));
}

void UISlider::SetNormalizedValue(float normalized, bool notify) {
  SetValue(mathf::Lerp(minValue, maxValue, mathf::Clamp01(normalized)), notify);
}

void UISlider::SetRange(float min, float max) {
  minValue = min;
  maxValue = max;
  SetValue(_value);
}

// ReadFields writes _value directly, so this pass applies the limits and the fill without
// notifying.
void UISlider::Awake() { SetValue(_value, false); }

void UISlider::OnPointerDown(Vec2 canvasPoint) {
  UISelectable::OnPointerDown(canvasPoint);
  SetFromPointer(canvasPoint);
}

void UISlider::OnDrag(Vec2 canvasPoint) { SetFromPointer(canvasPoint); }

void UISlider::SetFromPointer(Vec2 canvasPoint) {
  auto rect = GetComponent<RectTransform>();
  if (!rect || !IsInteractable()) return;
  UIRect area = rect->Rect();
  if (area.width <= 0) return;
  // With the area starting at 100 and 200 wide, a pointer at 150 gives 0.25; points past either
  // edge are clamped by SetNormalizedValue.
  SetNormalizedValue((canvasPoint.x - area.x) / area.width);
}

void UISlider::UpdateFill() {
  if (!fillRect) return;
  fillRect->anchorMin.x = 0;
  fillRect->anchorMax.x = NormalizedValue();
}

void UISlider::RemapRefs(const CloneMap& map) { map.RemapInPlace(fillRect); }

void UISlider::ReadFields(TemplateFieldReader& reader) {
  ReadSelectableFields(reader);
  reader.Field("minValue", minValue)
      .Field("maxValue", maxValue)
      .Field("wholeNumbers", wholeNumbers)
      .Field("value", _value)
      .Field("fillRect", fillRect);
}

}  // namespace engine
