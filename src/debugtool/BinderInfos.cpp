/*
 * Reads the editor-made control descriptions from a template field by field, and reports
 * combinations that make no sense as they are read. The binder readers hand their nested events
 * and info to the readers of those types.
 */
#include "debugtool/BinderInfos.h"

#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

void ButtonInfo::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("Description", Description); }

void ToggleInfo::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("Description", Description).Field("DefaultValue", DefaultValue);
}

void RangeInfo::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("Description", Description)
      .Field("DefaultValue", DefaultValue)
      .Field("MinValue", MinValue)
      .Field("MaxValue", MaxValue);
  // Equal bounds pass; this runs after both fields are read, so it sees their final values.
  reader.Check("MaxValue", MinValue <= MaxValue, "must not be below MinValue");
}

void PersistentCall::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("event", Event).Field("target", Target).Field("member", Member);
  // Either half of a member call counts as a call, so a lone target or member gets past the next
  // test and is reported by the one after it.
  bool raises = !Event.empty(), calls = !Target.empty() || !Member.empty();
  // Equal flags mean both kinds were given or neither was.
  if (raises == calls) reader.Node().Fail("a call raises an \"event\" or calls a \"member\" of a \"target\"");
  if (calls && (Target.empty() || Member.empty())) reader.Node().Fail("a member call needs both \"target\" and \"member\"");
}

void ButtonBinderInfo::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("Events", Events).Field("Info", Info).Field("IsOnMain", IsOnMain);
}

void ToggleBinderInfo::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("Events", Events).Field("Info", Info).Field("IsOnMain", IsOnMain);
}

void RangeBinderInfo::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("Events", Events).Field("Info", Info).Field("IsOnMain", IsOnMain);
}

}  // namespace Quarnel::DebugTool
