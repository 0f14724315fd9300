#pragma once
// A bar that fills by width: at 0 it keeps `_minMult` of its width and hides its image,
// at 1 it has its full width.
#include "engine/Component.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"

namespace engine {
class TemplateFieldReader;
}

class UIImageFiller : public engine::ComponentT<UIImageFiller> {
 public:
  UIImageFiller() { SetHooks(0); }
  UIImageFiller(const UIImageFiller& other) : ComponentT(other), _minMult(other._minMult) { SetHooks(0); }

  void Awake() override;
  void ReadFields(engine::TemplateFieldReader& reader);
  void OnValueChanged(float value);
  // The width for `value` out of `startSize`.
  static float Width(float startSize, float minMult, float value);

 private:
  float _minMult = 0.15f;
  float _startSize = 0;
  engine::Ref<engine::RectTransform> _rect;
  engine::Ref<engine::UIImage> _bar;
};
