#pragma once
// The application around the game as the boot loader sees it: the version, the frame
// rate asked for, and the game's scenes by name. A scene is a template of the content
// built on top of what is already there; its load reads the template and holds it
// until activation is allowed, then builds it at the end of that frame.
//
//   GameApplication app(assets, "0.1.0");
//   app.AddScene("MainScene", "scenes/game.json", [](const engine::TemplatePtr& t) { ... });
//   app.AttachTo(scene);  // activations run after each frame's work
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetLoader.h"
#include "match/IApplication.h"

namespace engine {
class Scene;
}

class GameApplication : public IApplication {
 public:
  using SceneBuilder = std::function<void(const engine::TemplatePtr&)>;

  GameApplication(engine::AssetLoader& assets, std::string version);

  void AddScene(std::string name, std::string templateKey, SceneBuilder build);
  void AttachTo(engine::Scene& scene);
  // Builds every loaded scene whose activation is allowed.
  void Tick();
  int TargetFrameRate() const { return _targetFrameRate; }

  std::string Version() const override { return _version; }
  void SetTargetFrameRate(int framesPerSecond) override { _targetFrameRate = framesPerSecond; }
  bool IsSceneLoaded(const std::string& sceneName) const override;
  // Null (logged) for a scene the game does not have or one already loaded.
  std::shared_ptr<SceneLoadOperation> LoadSceneAdditiveAsync(const std::string& sceneName) override;
  // The game's scenes stay for the application's life: null, nothing to unload.
  std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(const std::string& sceneName) override;

 private:
  struct SceneEntry {
    std::string name;
    std::string templateKey;
    SceneBuilder build;
    bool loaded = false;
    engine::TemplatePtr held;  // read, waiting for activation
    std::shared_ptr<SceneLoadOperation> load;
  };
  SceneEntry* Find(const std::string& name);
  const SceneEntry* Find(const std::string& name) const;
  void Activate(SceneEntry& entry);

  // Where a load whose activation is held back waits.
  static constexpr float HELD_PROGRESS = 0.9f;

  engine::AssetLoader& _assets;
  std::string _version;
  int _targetFrameRate = 0;
  std::vector<SceneEntry> _scenes;
};
