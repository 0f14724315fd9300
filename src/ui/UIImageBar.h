#pragma once
// A bar that slides in from the left under a mask: fully hidden at 0, in place at 1;
// its image is hidden at exactly 0.
#include "engine/Component.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"

class UIImageBar : public engine::ComponentT<UIImageBar> {
 public:
  UIImageBar() { SetHooks(0); }
  UIImageBar(const UIImageBar& other) : ComponentT(other) { SetHooks(0); }

  void Awake() override;
  void OnValueChanged(float value);
  // The local x for `value` out of `startSize`.
  static float Offset(float startSize, float value);

 private:
  float _startSize = 0;
  engine::Ref<engine::RectTransform> _rect;
  engine::Ref<engine::UIImage> _bar;
};
