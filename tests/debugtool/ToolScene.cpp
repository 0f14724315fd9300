/*
 * Builds the debug tool from its content file in an otherwise bare scene and gives tests a way to
 * find and touch its objects. The constructor prepares the registry, loader, services and event
 * system; Build then instantiates the tool and sets the root from which the lookups start, so they
 * need Build first. Time moves only through Step, in fixed frames.
 */
#include "ToolScene.h"

#include <stdexcept>

#include "debugtool/DebugToolOpener.h"
#include "engine/Input.h"
#include "engine/UICanvas.h"
#include "engine/UIElementList.h"
#include "engine/UIEventSystem.h"
#include "game/GameComponents.h"

namespace DebugToolTesting {

std::string ContentDir() { return std::string(TARVO_SOURCE_DIR) + "/content"; }

ToolScene::ToolScene() {
  RegisterAllComponents(registry);
  assets = std::make_unique<engine::AssetLoader>(registry, ContentDir());
  // Bound under the base type, so components that ask for engine::Prefs get the recording store.
  container.Bind<engine::Prefs>(prefs);
  container.Bind(quit);
  scene.CreateGameObject("EventSystem").AddComponent<engine::UIEventSystem>();
}

ToolScene::~ToolScene() = default;

engine::GameObject& ToolScene::AddObject(const std::string& name) { return scene.CreateGameObject(name); }

void ToolScene::Build(bool open) {
  auto tool = assets->LoadTemplate("scenes/debugtool.json");
  if (!tool.Ok()) throw std::runtime_error(tool.Error);
  _root = &scene.Instantiate(**tool.Value, nullptr, &container);
  // Opened before the first frames run, so a test that asks for an open tool has it open from its
  // first frame.
  if (open) _root->GetComponent<Quarnel::DebugTool::DebugToolOpener>()->SetOpen(true);
  Step(2);
}

void ToolScene::Step(int frames) {
  for (int i = 0; i < frames; ++i) scene.Step(FRAME);
}

// Walks the path one name at a time: "UpBar/View/Handle" takes three steps down from the root.
// Among siblings of equal name the last one wins, and a missing step throws with the whole path.
engine::GameObject& ToolScene::Object(const std::string& path) const {
  engine::GameObject* object = _root.Get();
  size_t start = 0;
  while (object && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    engine::GameObject* next = nullptr;
    for (const auto& child : object->children())
      if (child->name() == name) next = child.get();
    object = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (!object) throw std::runtime_error("no object " + path);
  return *object;
}

engine::Ref<Quarnel::DebugTool::DebugTool> ToolScene::Tool() const {
  return _root->GetComponent<Quarnel::DebugTool::DebugTool>();
}

Quarnel::DebugTool::Window& ToolScene::Win() const { return *_root->GetComponent<Quarnel::DebugTool::Window>(); }
Quarnel::DebugTool::FullView& ToolScene::Full() const {
  return *Object("FullView").GetComponent<Quarnel::DebugTool::FullView>();
}
Quarnel::DebugTool::MainView& ToolScene::Bar(const std::string& name) const {
  return *Object(name).GetComponent<Quarnel::DebugTool::MainView>();
}

// Searches the UI elements collected from the scene, so an object that is not among them throws
// instead of giving a point.
engine::Vec2 ToolScene::ScreenPointOf(const engine::GameObject& object) const {
  for (const auto& e : engine::CollectUIElements(scene))
    if (e.object.Get() == &object) return e.canvas->CanvasToScreen(e.displayRect.center());
  throw std::runtime_error("not drawn: " + object.name());
}

// The point is worked out anew on each call, so a release follows a control that has moved since
// the press. Neither down nor up means the finger is still held.
void ToolScene::Touch(const std::string& path, bool down, bool up) {
  engine::Finger finger;
  finger.screenPosition = ScreenPointOf(Object(path));
  finger.down = down;
  finger.up = up;
  finger.isActive = !up;
  scene.input().SetFingerPending(finger);
  Step();
}

}  // namespace DebugToolTesting
