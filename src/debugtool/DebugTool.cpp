/*
 * Keeps one registered tool per scene and builds widgets from templates on request. Awake settles
 * which tool is registered, and Start then runs the loader, the binder and the window. The static
 * Create calls find the registered tool and forward to the Add methods, which share MakeWidget and
 * then hand the callback and settings to the new widget's Setup.
 */
#include "debugtool/DebugTool.h"

#include <fmt/format.h>

#include "debugtool/ButtonWidget.h"
#include "debugtool/CommonBinder.h"
#include "debugtool/DebugToolAttributesLoader.h"
#include "debugtool/FullView.h"
#include "debugtool/RangeWidget.h"
#include "debugtool/ToggleWidget.h"
#include "debugtool/Window.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

namespace {

// Shared by the static Create calls: with no registered tool the request is logged and dropped,
// not queued for later.
engine::Ref<DebugTool> Registered(const engine::Scene& scene) {
  auto tool = DebugTool::Instance(scene);
  if (!tool) engine::Log::Warning("DebugTool", DebugTool::NOT_INITIALIZED);
  return tool;
}

}  // namespace

// Copies the templates and the view but not _registered, _started or the widget list, so a cloned
// tool has to pass the check in Awake like any other.
DebugTool::DebugTool(const DebugTool& other)
    : ComponentT(other),
      _togglePrefab(other._togglePrefab),
      _rangePrefab(other._rangePrefab),
      _buttonPrefab(other._buttonPrefab),
      _fullView(other._fullView) {
  SetHooks(0);
}

engine::Ref<DebugTool> DebugTool::Instance(const engine::Scene& scene) {
  // Unregistered tools are skipped, so a duplicate that is still in the scene is not returned.
  for (const auto& tool : scene.FindObjectsOfType<DebugTool>(true))
    if (tool->IsRegistered()) return tool;
  return {};
}

void DebugTool::CreateButton(const engine::Scene& scene, ButtonCallback action, const std::string& description,
                             bool isOnMain) {
  if (auto tool = Registered(scene)) tool->AddButton(std::move(action), {description}, isOnMain);
}

void DebugTool::CreateToggle(const engine::Scene& scene, ToggleCallback callback, const std::string& description,
                             bool defaultValue, bool isOnMain) {
  if (auto tool = Registered(scene))
    tool->AddToggle(std::move(callback), {description, defaultValue}, isOnMain);
}

void DebugTool::CreateRange(const engine::Scene& scene, RangeCallback callback, const std::string& description,
                            float defaultValue, float min, float max, bool isOnMain) {
  if (auto tool = Registered(scene))
    tool->AddRange(std::move(callback), {description, defaultValue, min, max}, isOnMain);
}

void DebugTool::Awake() {
  // The check runs while _registered is still false, so the tool cannot find itself. If two tools
  // wake in turn, the first finds none and registers; the second finds the first and destroys its
  // own object.
  if (Instance(*scene())) {
    Err("Debug tool already exist! This one will be destroyed");
    scene()->Destroy(gameObject());
    return;
  }
  // Has to be set before Start, because the loader creates its controls through the static calls,
  // which look for a registered tool.
  _registered = true;
  _loader = GetComponent<DebugToolAttributesLoader>();
  _window = GetComponent<Window>();
  _binder = GetComponent<CommonBinder>();
}

void DebugTool::Start() {
  // A tool rejected in Awake must not start, or the scene's marked members would get a second set
  // of controls. The three parts below are optional, and a missing one is skipped.
  if (!_registered) return;
  if (_loader) _loader->Initialize();
  if (_binder) _binder->Initialize();
  if (_window) _window->Initialize();
  _started = true;
}

template <typename W>
engine::Ref<W> DebugTool::MakeWidget(const engine::Ref<engine::GameObject>& prefab, bool isOnMain) {
  // Checked before anything is instantiated, so this failure leaves no object behind. The empty
  // result makes the Add method skip its Setup.
  if (!prefab || !_fullView) {
    Err("a widget template or the full view is missing");
    return {};
  }
  // The clone starts under the full view's object, and AddWidget below then receives it with the
  // isOnMain choice.
  engine::GameObject& object = scene()->Instantiate(*prefab, &_fullView->gameObject());
  auto widget = object.GetComponent<W>();
  if (!widget) {
    Err(fmt::format("the template '{}' has no widget of the kind asked for", prefab->name()));
    // The clone already exists at this point, so a template without the right widget has to be
    // removed again. It reaches neither the view nor _widgets.
    scene()->Destroy(object);
    return {};
  }
  // The widget joins the view and the list before the caller runs Setup on it, so AddWidget sees
  // it without its callback or description.
  _fullView->AddWidget(widget, isOnMain);
  _widgets.push_back(widget);
  return widget;
}

void DebugTool::AddButton(ButtonCallback action, const ButtonInfo& info, bool isOnMain) {
  if (auto w = MakeWidget<ButtonWidget>(_buttonPrefab, isOnMain)) w->Setup(std::move(action), info);
}

void DebugTool::AddButton(const CallbackList& clickList, const ButtonInfo& info, bool isOnMain) {
  if (auto w = MakeWidget<ButtonWidget>(_buttonPrefab, isOnMain)) w->Setup(clickList, info);
}

void DebugTool::AddToggle(ToggleCallback callback, const ToggleInfo& info, bool isOnMain) {
  if (auto w = MakeWidget<ToggleWidget>(_togglePrefab, isOnMain)) w->Setup(std::move(callback), info);
}

void DebugTool::AddToggle(const CallbackList& valueList, const ToggleInfo& info, bool isOnMain) {
  if (auto w = MakeWidget<ToggleWidget>(_togglePrefab, isOnMain)) w->Setup(valueList, info);
}

void DebugTool::AddRange(RangeCallback callback, const RangeInfo& info, bool isOnMain) {
  if (auto w = MakeWidget<RangeWidget>(_rangePrefab, isOnMain)) w->Setup(std::move(callback), info);
}

void DebugTool::AddRange(const CallbackList& valueList, const RangeInfo& info, bool isOnMain) {
  if (auto w = MakeWidget<RangeWidget>(_rangePrefab, isOnMain)) w->Setup(valueList, info);
}

// These are the same four references that the copy constructor and ReadFields handle; a new
// reference set in the editor needs a line in all three.
void DebugTool::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_togglePrefab);
  map.RemapInPlace(_rangePrefab);
  map.RemapInPlace(_buttonPrefab);
  map.RemapInPlace(_fullView);
}

void DebugTool::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_togglePrefab", _togglePrefab)
      .Field("_rangePrefab", _rangePrefab)
      .Field("_buttonPrefab", _buttonPrefab)
      .Field("_fullView", _fullView);
}

}  // namespace Quarnel::DebugTool
