/*
 * Turns a level announced by the level system into a live object in the scene. An announcement
 * passes through OnLevelLoaded and LoadingRoutine to CreateLevel, which replaces the old level,
 * sets up the new one and only then raises LevelChanged. Templates are requested one level ahead,
 * so the routine often finds a load already under way. The current level and its game object are
 * kept as a pair and change together.
 */
#include "match/LevelController.h"

#include "battle/FighterGroupsSystem.h"
#include "battle/FighterPool.h"
#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "match/GameplayController.h"
#include "match/LevelSystem.h"

namespace {
// Kept with the scene and not in the controller, so GameLoader can ask for it without holding a
// controller. It is set after the first successful creation and not cleared here.
struct FirstLevelFlag {
  bool loaded = false;
};
}  // namespace

bool LevelController::IsFirstLoaded(engine::Scene& scene) { return scene.Local<FirstLevelFlag>().loaded; }

// Only the debug settings are copied; services, subscriptions and the current level belong to each
// instance.
LevelController::LevelController(const LevelController& other)
    : ComponentT(other), _useOnlyDebugLevel(other._useOnlyDebugLevel), _debugLevel(other._debugLevel) {
  SetHooks(0);
}

void LevelController::SetDebugLevel(bool useOnlyDebugLevel, engine::TemplatePtr debugLevel) {
  _useOnlyDebugLevel = useOnlyDebugLevel;
  _debugLevel = std::move(debugLevel);
}

void LevelController::ListenToUpgrades(engine::Event<>& upgraded) {
  engine::Ref<LevelController> self(this);
  _upgradedSubscription = upgraded.Subscribe([self] {
    if (self) self->OnUpgraded();
  });
}

void LevelController::Inject(engine::Container& container) {
  // Kept because CreateLevel hands it to Instantiate for each new level.
  _container = &container;
  _levelSystem = container.Resolve<LevelSystem>();
  _skinManager = container.Resolve<ISkinSelector>();
  _pool = container.Resolve<FighterPool>();
  _dispatcher = container.Resolve<EventUIDispatcher>();
  _gameplayController = container.Resolve<GameplayController>();
  _fillbox = container.Resolve<IFillboxTarget>();
  _assetLoader = container.Resolve<engine::AssetLoader>();
  WarnAboutMissingServices();
}

void LevelController::WarnAboutMissingServices() const {
  // Skins and the reward box are optional: without them levels are built all the same.
  auto warn = [this](bool present, const char* name) {
    if (!present) engine::Log::Warning(TypeName(), fmt::format("No {0} in the container", name));
  };
  warn(static_cast<bool>(_levelSystem), "LevelSystem");
  warn(static_cast<bool>(_pool), "FighterPool");
  warn(static_cast<bool>(_dispatcher), "EventUIDispatcher");
  warn(static_cast<bool>(_gameplayController), "GameplayController");
  warn(static_cast<bool>(_assetLoader), "AssetLoader");
}

void LevelController::BindTo(engine::Container& container) {
  container.Bind<LevelController>(*this);
  container.Bind<ILevelLoader>(_loader);
  container.Bind<ILevelHost>(_host);
}

void LevelController::Awake() {
  // A scene that loads its levels starts with none; one authored into the scene is taken as is.
  if (auto present = scene()->FindObjectOfType<LevelInfo>()) {
    // An authored level is only recorded: it gets no Init call, and LevelChanged is not raised for
    // it.
    _currentLevel = present;
    _currentLevelObject = engine::Ref<engine::GameObject>(&present->gameObject());
  }
}

void LevelController::Start() {
  // Comes before Load below, so that the level it announces is heard. The tutorial stops after
  // this step and keeps its authored level.
  Subscribe();
  if (_gameplayController && _gameplayController->IsTutorial()) return;
  RegisterFindOpponent();
  if (!_levelSystem) return;
  // Both templates are requested before Load, so LoadingRoutine can join the current one's
  // operation instead of starting another.
  Preload(_levelSystem->Current());
  Preload(_levelSystem->Next());
  _levelSystem->Load(_levelSystem->RawLevelNum());
}

void LevelController::OnDestroy() {
  _levelLoadedSubscription.Reset();
  _upgradedSubscription.Reset();
}

void LevelController::Subscribe() {
  if (!_levelSystem) return;
  engine::Ref<LevelController> self(this);
  _levelLoadedSubscription = _levelSystem->LevelLoaded.Subscribe([self](const Level& level) {
    if (self) self->OnLevelLoaded(level);
  });
}

void LevelController::RegisterFindOpponent() {
  if (!_dispatcher) return;
  // The hub keeps its handlers for ever; the handle keeps them from reaching a destroyed controller.
  engine::Ref<LevelController> self(this);
  _dispatcher->AddHandler(FIND_OPPONENT_EVENT, [self] {
    if (self) self->OnFindOpponent();
  });
}

void LevelController::Preload(const Level& level) {
  const engine::AssetReference& reference = level.LevelObjectReference();
  // An existing operation is left alone, so repeated calls do not load the same template twice. An
  // invalid reference is passed over quietly; OnLevelLoaded reports it if that level is really
  // wanted.
  if (!_assetLoader || !reference.IsValid() || _assetLoader->HasOperation(reference)) return;
  _assetLoader->LoadTemplateAsync(reference);
}

void LevelController::OnLevelLoaded(const Level& level) {
  // The debug template replaces whatever level was announced, and no asset is loaded for it here.
  if (_useOnlyDebugLevel) {
    CreateLevel(_debugLevel);
    return;
  }
  if (_levelSystem) Preload(_levelSystem->Next());
  const engine::AssetReference& reference = level.LevelObjectReference();
  if (!reference.IsValid()) {
    engine::Log::Error(TypeName(),
                       fmt::format("No addressable for level '{0}' with id '{1}'", level.Name(), level.Id()));
    return;
  }
  if (!_assetLoader) return;  // warned at injection
  StartCoroutine(LoadingRoutine(reference));
}

// The reference is a copy, since the announced Level may be gone when the routine resumes. A known
// operation is awaited; otherwise a new load is started and its completion handler builds the
// level after this routine has ended. Either way a missing result is rejected by CreateLevel.
engine::Routine LevelController::LoadingRoutine(engine::AssetReference reference) {
  if (_assetLoader->HasOperation(reference)) {
    engine::AssetOperation operation = _assetLoader->GetOperation(reference);
    // A named awaitable capturing by reference: g++ 12 destroys a temporary awaitable's
    // captures twice, which would release the operation once too often.
    engine::WaitUntil loaded([&operation] { return operation.IsDone(); });
    co_await loaded;
    CreateLevel(operation.Result());
    co_return;
  }
  engine::Ref<LevelController> self(this);
  _assetLoader->LoadTemplateAsync(reference).OnCompleted([self](const engine::AssetOperation& done) {
    if (self) self->CreateLevel(done.Result());
  });
}

void LevelController::CreateLevel(const engine::TemplatePtr& levelTemplate) {
  if (!levelTemplate) {
    engine::Log::Error(TypeName(), "Level not loaded!");
    return;
  }
  if (!levelTemplate->GetComponentInChildren<LevelInfo>(true)) {
    // Checked before anything goes: the previous level stays in place.
    engine::Log::Error(TypeName(), fmt::format("Level template '{0}' has no LevelInfo", levelTemplate->name()));
    return;
  }
  // The old level goes first, so that its fighters and groups are cleared away before the new one
  // is set up.
  DestroyLevel();
  engine::GameObject& copy = scene()->Instantiate(*levelTemplate, nullptr, _container);
  _currentLevelObject = engine::Ref<engine::GameObject>(&copy);
  // Same lookup as in the check on the template above, which is why the result is used without
  // another test.
  _currentLevel = copy.GetComponentInChildren<LevelInfo>(true);
  SetUpLevel(*_currentLevel);
  // Raised after the setup, so listeners receive a level with its stage and skins chosen. The flag
  // follows last, which keeps the loading screen up until they have run.
  LevelChanged.Invoke(*_currentLevel);
  scene()->Local<FirstLevelFlag>().loaded = true;
}

// Skins are selected before Init. The box target is the stage count: a level of three stages needs
// three wins to fill it.
void LevelController::SetUpLevel(LevelInfo& level) {
  if (_skinManager) _skinManager->SelectSkins();
  level.Init(CurrentStage());
  if (_fillbox) _fillbox->OverrideFillTimesTarget(static_cast<int>(level.Stages().size()));
}

int LevelController::CurrentStage() const { return _gameplayController ? _gameplayController->CurrentStage() : 0; }

// Does nothing without a level, so the first creation raises no LevelDestroyed. Fighters return to
// the pool before the level object is destroyed, and both references are emptied before the event,
// so its listeners find no current level.
void LevelController::DestroyLevel() {
  if (!_currentLevel) return;
  if (_pool) _pool->ReleaseAll();
  if (_currentLevelObject) scene()->Destroy(*_currentLevelObject);
  _currentLevel.Reset();
  _currentLevelObject.Reset();
  FighterGroupsSystem::Of(*scene()).Clear();
  LevelDestroyed.Invoke();
}

// Adopts a level that already exists and announces it. The previous level is not destroyed, and
// neither SetUpLevel nor the first-level flag is involved.
void LevelController::ForceSetupLevel(LevelInfo& level) {
  _currentLevel = engine::Ref<LevelInfo>(&level);
  _currentLevelObject = engine::Ref<engine::GameObject>(&level.gameObject());
  LevelChanged.Invoke(level);
}

void LevelController::OnFindOpponent() {
  // The answer is raised only while a level is live; a request made earlier gets none and is not
  // remembered.
  if (_currentLevel && _dispatcher) _dispatcher->Raise(LOADED_EVENT);
}

void LevelController::OnUpgraded() {
  // Upgrades reach the live level at once; without one there is nothing to refresh.
  if (_currentLevel) _currentLevel->UpdateStats();
}
