/*
 * Prepares the boot scene and carries the player from it into the main scene. Awake applies the
 * application settings, Start may launch the Loading coroutine, and that routine unloads the
 * tutorial, loads the scene, then waits for a first level before hiding the screen. The bar and
 * the views are optional, but without an application nothing is loaded.
 */
#include "match/GameLoader.h"

#include <algorithm>

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "match/IApplication.h"
#include "match/ILevelLoader.h"
#include "match/LevelController.h"

// Only the configuration is copied: services come from Inject, and a level loader given by
// SetLevelLoader is not carried over. The copied references still name the source's views until
// RemapRefs redirects them.
GameLoader::GameLoader(const GameLoader& other)
    : ComponentT(other),
      _loadingScreen(other._loadingScreen),
      _mainScene(other._mainScene),
      _bar(other._bar),
      _versionText(other._versionText),
      _versionPrefix(other._versionPrefix),
      _loadOnStart(other._loadOnStart) {
  SetHooks(0);
}

void GameLoader::RemapRefs(const engine::CloneMap& map) {
  for (auto& view : _loadingScreen) map.RemapInPlace(view);
  map.RemapInPlace(_bar);
  map.RemapInPlace(_versionText);
}

void GameLoader::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_loadingScreen", _loadingScreen)
      .Field("_mainScene", _mainScene)
      .Field("_bar", _bar)
      .Field("_versionText", _versionText)
      .Field("_versionPrefix", _versionPrefix)
      .Field("_loadOnStart", _loadOnStart);
}

void GameLoader::Inject(engine::Container& container) {
  _application = container.Resolve<IApplication>();
  // A loader set beforehand through SetLevelLoader wins over the container's.
  if (!_levelController) _levelController = container.Resolve<ILevelLoader>();
}

void GameLoader::Awake() {
  if (!_application) {
    engine::Log::Warning("GameLoader", "no IApplication in the container: nothing can be loaded");
    return;
  }
  _application->SetTargetFrameRate(TARGET_FRAME_RATE);
  if (_versionText) _versionText->SetText(_versionPrefix + _application->Version());
}

void GameLoader::Start() {
  if (_loadOnStart) StartSceneLoading();
}

void GameLoader::StartSceneLoading() { StartCoroutine(Loading(_mainScene, true)); }

void GameLoader::ResetBar() { SetBarValue(0); }

void GameLoader::OnTutorCompleted() {
  for (auto& view : _loadingScreen)
    if (view) view->Show();
}

void GameLoader::SetBarValue(float value) {
  if (_bar) _bar->SetFillAmount(value);
}

// The name is taken by value because the coroutine outlives the call that started it.
engine::Routine GameLoader::Loading(std::string sceneName, bool isWaitForFirstLevel) {
  if (!_application) co_return;
  _isLoading = true;
  engine::Routine unloading = UnloadTutorial();  // named: see WaitUntil about co_await temporaries
  co_await unloading;
  std::shared_ptr<SceneLoadOperation> load = _application->LoadSceneAdditiveAsync(sceneName);
  if (!load) {
    engine::Log::Error("GameLoader", "the scene \"" + sceneName + "\" could not be loaded");
    _isLoading = false;
    co_return;
  }
  // Activation is held until progress reaches ACTIVATION_PROGRESS; the loop must then release it,
  // or isDone would not come.
  load->allowSceneActivation = false;
  while (!load->isDone) {
    // Loading fills at most 0.8 of the bar: progress 0.5 shows 0.4. The last fifth appears only
    // once the first level exists.
    SetBarValue(std::clamp(load->progress * LOAD_SHARE_OF_BAR, 0.f, 1.f));
    if (load->progress >= ACTIVATION_PROGRESS) load->allowSceneActivation = true;
    co_await engine::NextFrame();
  }
  if (isWaitForFirstLevel) co_await engine::WaitUntil([this] { return IsFirstLevelLoaded(); });
  SetBarValue(1);
  HideLoadingScreen();
  _isLoading = false;
}

// Relies on Loading having checked _application. It ends at once when no tutorial is loaded or no
// unload operation is returned.
engine::Routine GameLoader::UnloadTutorial() {
  if (!_application->IsSceneLoaded(TUTORIAL_SCENE)) co_return;
  std::shared_ptr<SceneLoadOperation> unload = _application->UnloadSceneAsync(TUTORIAL_SCENE);
  if (!unload) co_return;
  engine::WaitUntil unloaded([&unload] { return unload->isDone; });
  co_await unloaded;
}

bool GameLoader::IsFirstLevelLoaded() const {
  // The level controller usually arrives with the scene being loaded, after this
  // loader was injected: then the world's flag answers.
  return _levelController ? _levelController->HasLoadedFirstLevel() : LevelController::IsFirstLoaded(*scene());
}

void GameLoader::HideLoadingScreen() {
  for (auto& view : _loadingScreen)
    if (view) view->Hide();
}
