/*
 * Reads a zone's multiplier and range, and labels it on waking, so 2.5 shows as "2.5X".
 */
#include "ui/Section.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"

void Section::ReadFields(engine::TemplateFieldReader& reader) {
  // Equal ends pass, but such a zone holds no point.
  reader.Field("_mult", _mult).Field("_range", _range).Check("_range", _range.x <= _range.y, "from must not pass to");
}

void Section::Awake() {
  if (auto text = gameObject().GetComponentInChildren<engine::UIText>(true)) text->SetText(fmt::format("{}X", _mult));
}
