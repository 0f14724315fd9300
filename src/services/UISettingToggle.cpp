/*
 * Shows one of two objects for a setting, while the setting itself is read by the UISettings found
 * among its parents. That screen pushes the value back through SetToggle.
 */
#include "services/UISettingToggle.h"

#include "engine/TemplateFieldReader.h"
#include "services/UISettings.h"

UISettingToggle::UISettingToggle(const UISettingToggle& other)
    : ComponentT(other), _onToggle(other._onToggle), _offToggle(other._offToggle) {
  SetHooks(0);
}

void UISettingToggle::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_onToggle", _onToggle).Field("_offToggle", _offToggle);
}

void UISettingToggle::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_onToggle);
  map.RemapInPlace(_offToggle);
}

void UISettingToggle::Awake() { _settings = gameObject().GetComponentInParent<UISettings>(); }

void UISettingToggle::OnEnable() {
  if (_settings) _settings->RequestUpdate();
}

// The two objects get opposite states, so turning one on turns the other off.
void UISettingToggle::SetToggle(bool toggle) {
  if (_onToggle) _onToggle->SetActive(toggle);
  if (_offToggle) _offToggle->SetActive(!toggle);
}
