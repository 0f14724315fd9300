/*
 * Hands its range to the scene's CommonBinder the first time it is enabled.
 */
#include "debugtool/RangeBinder.h"

#include "debugtool/CommonBinder.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

void RangeBinder::OnEnable() {
  if (_bound) return;
  // Set before the search, so enabling again neither adds the range twice nor repeats the warning.
  _bound = true;
  if (auto binder = scene()->FindObjectOfType<CommonBinder>(true)) binder->BindRange(_range);
  else Warn("no CommonBinder in the scene");
}

void RangeBinder::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_range", _range); }

}  // namespace Quarnel::DebugTool
