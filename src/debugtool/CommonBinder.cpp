/*
 * Turns editor-set control descriptions into DebugTool controls, pairing each with a CallbackList
 * tied to this scene and the injected dispatcher. Initialize handles the binder's own lists, and
 * other components can call the Bind methods directly. Both routes need Awake to have found the
 * tool first.
 */
#include "debugtool/CommonBinder.h"

#include "debugtool/DebugTool.h"
#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

// Copies only the configured lists; a clone gets its tool and dispatcher from its own Awake and
// Inject.
CommonBinder::CommonBinder(const CommonBinder& other)
    : ComponentT(other), _buttons(other._buttons), _toggles(other._toggles), _ranges(other._ranges) {
  SetHooks(0);
}

void CommonBinder::Inject(engine::Container& container) { _dispatcher = container.Resolve<EventUIDispatcher>(); }

// The tool has to sit on the same object as this binder.
void CommonBinder::Awake() { _debugTool = GetComponent<DebugTool>(); }

void CommonBinder::Initialize() {
  for (const auto& info : _buttons) BindButton(info);
  for (const auto& info : _ranges) BindRange(info);
  for (const auto& info : _toggles) BindToggle(info);
}

CallbackList CommonBinder::MakeList(const std::vector<PersistentCall>& calls) {
  // The dispatcher is handed over here, so a list made before Inject has run carries an empty one.
  return CallbackList(calls, scene(), _dispatcher);
}

void CommonBinder::BindButton(const ButtonBinderInfo& info) {
  // Without a tool the request is dropped with no log line; the other two Bind methods do the
  // same.
  if (_debugTool) _debugTool->AddButton(MakeList(info.Events), info.Info, info.IsOnMain);
}

void CommonBinder::BindToggle(const ToggleBinderInfo& info) {
  if (_debugTool) _debugTool->AddToggle(MakeList(info.Events), info.Info, info.IsOnMain);
}

void CommonBinder::BindRange(const RangeBinderInfo& info) {
  if (_debugTool) _debugTool->AddRange(MakeList(info.Events), info.Info, info.IsOnMain);
}

void CommonBinder::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_buttons", _buttons).Field("_toggles", _toggles).Field("_ranges", _ranges);
}

}  // namespace Quarnel::DebugTool
