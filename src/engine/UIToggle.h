#pragma once
// An on/off switch: a click flips it; `graphic` (the check mark) is active while on.
#include "engine/GameObject.h"
#include "engine/UIFreshEvent.h"
#include "engine/UISelectable.h"

namespace engine {

class UIToggle : public ComponentT<UIToggle, UISelectable> {
 public:
  Ref<GameObject> graphic;
  UIFreshEvent<bool> OnValueChanged;

  bool IsOn() const { return _isOn; }
  // notify: raise OnValueChanged when the value changes.
  void SetIsOn(bool on, bool notify = true);

  void Awake() override;
  void OnPointerClick(Vec2 canvasPoint) override;
  void RemapRefs(const CloneMap& map) override;

  void ReadFields(TemplateFieldReader& reader);

 private:
  void ApplyGraphic();
  bool _isOn = false;
};

}  // namespace engine
