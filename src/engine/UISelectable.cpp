/*
 * Tracks whether an element is pressed and picks its tint from that and from whether it may react
 * at all.
 */
#include "engine/UISelectable.h"

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UICanvasGroup.h"

namespace engine {

bool UISelectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // The walk starts at this object and goes up to the root; a single enabled group with
  // interactable off blocks the element, whatever nearer groups say.
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    if (auto group = g->GetComponent<CanvasGroup>(); group && group->enabled() && !group->interactable) return false;
  return true;
}

Color UISelectable::CurrentTint() const {
  // Disabled wins over pressed, so an element switched off during a press changes tint at once.
  if (!IsInteractable()) return disabledColor;
  return _pressed ? pressedColor : normalColor;
}

void UISelectable::OnPointerDown(Vec2) { _pressed = true; }

void UISelectable::OnPointerUp(Vec2) { _pressed = false; }

void UISelectable::ReadSelectableFields(TemplateFieldReader& reader) {
  reader.Field("interactable", interactable)
      .Field("normalColor", normalColor)
      .Field("pressedColor", pressedColor)
      .Field("disabledColor", disabledColor);
}

}  // namespace engine
