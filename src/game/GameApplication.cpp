/*
 * Loads scenes in two stages. LoadSceneAdditiveAsync reads the template and parks it in the
 * scene's entry; Tick, run as a late system, builds it once allowSceneActivation is set on the
 * operation. Entry and caller share that operation, so the caller's permission and the progress
 * pass through it.
 */
#include "game/GameApplication.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace {
constexpr const char* SOURCE = "GameApplication";
}

GameApplication::GameApplication(engine::AssetLoader& assets, std::string version)
    : _assets(assets), _version(std::move(version)) {}

void GameApplication::AddScene(std::string name, std::string templateKey, SceneBuilder build) {
  SceneEntry entry;
  entry.name = std::move(name);
  entry.templateKey = std::move(templateKey);
  entry.build = std::move(build);
  _scenes.push_back(std::move(entry));
}

void GameApplication::AttachTo(engine::Scene& scene) {
  // The captured token is checked before this is used, so no tick runs once alive is false.
  scene.AddLateSystem([life = Life(), this](engine::Scene&) {
    if (life->alive) Tick();
  });
}

GameApplication::SceneEntry* GameApplication::Find(const std::string& name) {
  for (auto& entry : _scenes)
    if (entry.name == name) return &entry;
  return nullptr;
}

const GameApplication::SceneEntry* GameApplication::Find(const std::string& name) const {
  return const_cast<GameApplication*>(this)->Find(name);
}

bool GameApplication::IsSceneLoaded(const std::string& sceneName) const {
  const SceneEntry* entry = Find(sceneName);
  return entry && entry->loaded;
}

// The template is read at once (the serial path, so every run builds on the same
// frame); what takes the frames is the wait for activation.
std::shared_ptr<SceneLoadOperation> GameApplication::LoadSceneAdditiveAsync(const std::string& sceneName) {
  SceneEntry* entry = Find(sceneName);
  if (!entry) {
    engine::Log::Error(SOURCE, "no scene named \"" + sceneName + "\"");
    return nullptr;
  }
  // A set load means a read still waiting for activation, so a second request in that time is
  // refused too.
  if (entry->loaded || entry->load) {
    engine::Log::Error(SOURCE, "the scene \"" + sceneName + "\" is loaded already");
    return nullptr;
  }
  auto read = _assets.LoadTemplate(entry->templateKey);
  // A failed read leaves the entry unchanged, so the scene can be requested again.
  if (!read.Ok()) return nullptr;  // the loader logged the file and the field
  entry->held = *read.Value;
  entry->load = std::make_shared<SceneLoadOperation>();
  entry->load->progress = HELD_PROGRESS;
  return entry->load;
}

std::shared_ptr<SceneLoadOperation> GameApplication::UnloadSceneAsync(const std::string& sceneName) {
  engine::Log::Error(SOURCE, "the scene \"" + sceneName + "\" cannot be unloaded");
  return nullptr;
}

void GameApplication::Tick() {
  for (auto& entry : _scenes)
    if (entry.load && !entry.load->isDone && entry.load->allowSceneActivation) Activate(entry);
}

void GameApplication::Activate(SceneEntry& entry) {
  // The builder runs before loaded and isDone are set, so whoever polls them finds the scene in
  // place. It must not call AddScene, as a growing _scenes could move the entry in use here.
  if (entry.build) entry.build(entry.held);
  entry.held.reset();
  entry.loaded = true;
  entry.load->progress = 1;
  entry.load->isDone = true;
  entry.load.reset();
}
