/*
 * Puts clicks from the pointer and from code through the same interactable check before the
 * listeners are invoked.
 */
#include "engine/UIButton.h"

#include "engine/TemplateFieldReader.h"

namespace engine {

bool UIButton::Click() {
  if (!IsInteractable()) return false;
  OnClick.Invoke();
  return true;
}

void UIButton::OnPointerClick(Vec2) { Click(); }

void UIButton::ReadFields(TemplateFieldReader& reader) { ReadSelectableFields(reader); }

}  // namespace engine
