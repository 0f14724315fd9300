#pragma once
// A value between minValue and maxValue shown as a fill: the fill rect's anchors span
// the normalised value from the left. Dragging across the slider's rectangle sets
// the value while it is interactable.
#include "engine/UIFreshEvent.h"
#include "engine/UIRectTransform.h"
#include "engine/UISelectable.h"

namespace engine {

class UISlider : public ComponentT<UISlider, UISelectable> {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  UIFreshEvent<float> OnValueChanged;

  float Value() const { return _value; }
  // Clamped to the range (and rounded with wholeNumbers); notifies on change.
  void SetValue(float value, bool notify = true);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized, bool notify = true);
  // Changing the range keeps the value inside it.
  void SetRange(float min, float max);

  void Awake() override;
  void OnPointerDown(Vec2 canvasPoint) override;
  void OnDrag(Vec2 canvasPoint) override;
  bool TakesDrags() const override { return true; }
  void RemapRefs(const CloneMap& map) override;

  void ReadFields(TemplateFieldReader& reader);

 private:
  void SetFromPointer(Vec2 canvasPoint);
  void UpdateFill();
  float _value = 0;
};

}  // namespace engine
