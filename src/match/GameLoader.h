#pragma once
// The boot scene's loader: shows the version, fixes the frame rate, and loads the
// main scene on top of the boot scene while the loading screen shows the progress,
// keeping the screen up until the first level object exists. A tutorial scene
// still loaded is unloaded first.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/UIView.h"
#include "match/SceneLoadOperation.h"

class IApplication;
class ILevelLoader;
namespace engine {
class TemplateFieldReader;
}

class GameLoader : public engine::ComponentT<GameLoader> {
 public:
  static constexpr const char* TUTORIAL_SCENE = "TutorialScene";
  static constexpr const char* DEFAULT_MAIN_SCENE = "MainScene";
  static constexpr int TARGET_FRAME_RATE = 60;
  static constexpr float LOAD_SHARE_OF_BAR = 0.8f;
  // Where the engine holds a load whose activation is held back.
  static constexpr float ACTIVATION_PROGRESS = 0.9f;

  GameLoader() { SetHooks(0); }
  GameLoader(const GameLoader& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void OnDisable() override { _isLoading = false; }  // its routine stops with it
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  // Loads the main scene and keeps the loading screen until the first level exists.
  void StartSceneLoading();
  void ResetBar();
  void OnTutorCompleted();

  bool IsLoading() const { return _isLoading; }

  // Scene configuration and the application's options.
  void SetLoadingScreen(std::vector<engine::Ref<engine::UIView>> views) { _loadingScreen = std::move(views); }
  void SetMainScene(std::string sceneName) { _mainScene = std::move(sceneName); }
  void SetBar(engine::Ref<engine::UIImage> bar) { _bar = std::move(bar); }
  void SetVersionText(engine::Ref<engine::UIText> text) { _versionText = std::move(text); }
  // On its first frame: load the main scene (the boot scene's usual start).
  void SetLoadOnStart(bool loadOnStart) { _loadOnStart = loadOnStart; }
  // Where the first level is reported; without one (the usual case: the level
  // controller comes with the scene being loaded) LevelController's flag is asked.
  void SetLevelLoader(engine::Ref<ILevelLoader> levelLoader) { _levelController = std::move(levelLoader); }

 private:
  engine::Routine Loading(std::string sceneName, bool isWaitForFirstLevel);
  engine::Routine UnloadTutorial();
  bool IsFirstLevelLoaded() const;
  void SetBarValue(float value);
  void HideLoadingScreen();

  std::vector<engine::Ref<engine::UIView>> _loadingScreen;
  std::string _mainScene = DEFAULT_MAIN_SCENE;
  engine::Ref<engine::UIImage> _bar;
  engine::Ref<engine::UIText> _versionText;
  std::string _versionPrefix = "v";
  bool _loadOnStart = false;
  engine::Ref<IApplication> _application;
  engine::Ref<ILevelLoader> _levelController;
  bool _isLoading = false;
};
