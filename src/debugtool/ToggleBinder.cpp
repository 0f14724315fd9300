/*
 * The first enable hands the configured toggle to the scene's binder; _bound is set before the
 * search, so a failed search is not repeated on later enables.
 */
#include "debugtool/ToggleBinder.h"

#include "debugtool/CommonBinder.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

void ToggleBinder::OnEnable() {
  if (_bound) return;
  _bound = true;
  if (auto binder = scene()->FindObjectOfType<CommonBinder>(true)) binder->BindToggle(_toggle);
  else Warn("no CommonBinder in the scene");
}

void ToggleBinder::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_toggle", _toggle); }

}  // namespace Quarnel::DebugTool
