/*
 * Reads the group's alpha and its two input flags from a template.
 */
#include "engine/UICanvasGroup.h"

#include "engine/TemplateFieldReader.h"

namespace engine {

void CanvasGroup::ReadFields(TemplateFieldReader& reader) {
  reader.Field("alpha", alpha).Field("interactable", interactable).Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
