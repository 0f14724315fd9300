/*
 * Passes one configured button to the scene's CommonBinder on the first enable and ignores later
 * ones.
 */
#include "debugtool/ButtonBinder.h"

#include "debugtool/CommonBinder.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

void ButtonBinder::OnEnable() {
  if (_bound) return;
  // Set before the lookup, so an enable that finds no binder still counts as the first.
  _bound = true;
  if (auto binder = scene()->FindObjectOfType<CommonBinder>(true)) binder->BindButton(_button);
  else Warn("no CommonBinder in the scene");
}

void ButtonBinder::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_button", _button); }

}  // namespace Quarnel::DebugTool
