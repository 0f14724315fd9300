/*
 * Keeps an on/off value and mirrors it in the active state of the graphic object.
 */
#include "engine/UIToggle.h"

#include "engine/TemplateFieldReader.h"

namespace engine {

void UIToggle::SetIsOn(bool on, bool notify) {
  bool changed = on != _isOn;
  _isOn = on;
  // Comes before the event, so listeners find the graphic already switched.
  ApplyGraphic();
  if (changed && notify) OnValueChanged.Invoke(on);
}

// A value set by ReadFields has not reached the graphic yet.
void UIToggle::Awake() { ApplyGraphic(); }

void UIToggle::OnPointerClick(Vec2) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void UIToggle::ApplyGraphic() {
  if (graphic) graphic->SetActive(_isOn);
}

void UIToggle::RemapRefs(const CloneMap& map) { map.RemapInPlace(graphic); }

void UIToggle::ReadFields(TemplateFieldReader& reader) {
  ReadSelectableFields(reader);
  reader.Field("isOn", _isOn).Field("graphic", graphic);
}

}  // namespace engine
