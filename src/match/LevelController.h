#pragma once
// Turns an announced Level into the live level object: fetches its template through
// the asset loader (preloading the next one), replaces the previous level object,
// injects the new one, lets the skins be chosen, sets it up for the saved stage and
// announces it. Also answers the menu's "FindOpponent" with "Loaded" and refreshes
// the buildings' stats after an upgrade.
#include "engine/AssetLoader.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "match/IFillboxTarget.h"
#include "match/ISkinSelector.h"
#include "match/Level.h"
#include "match/LevelControllerHost.h"
#include "match/LevelControllerLoader.h"
#include "match/LevelInfo.h"

class EventUIDispatcher;
class FighterPool;
class GameplayController;
class LevelSystem;

class LevelController : public engine::ComponentT<LevelController> {
 public:
  static constexpr const char* FIND_OPPONENT_EVENT = "FindOpponent";
  static constexpr const char* LOADED_EVENT = "Loaded";

  LevelController() { SetHooks(0); }
  LevelController(const LevelController& other);

  engine::Event<LevelInfo&> LevelChanged;
  engine::Event<> LevelDestroyed;

  // A level object has been created at least once in the world `scene` is, since it
  // started; never reset.
  static bool IsFirstLoaded(engine::Scene& scene);

  // Scene configuration: the developer switch builds `debugLevel` whatever is announced.
  void SetDebugLevel(bool useOnlyDebugLevel, engine::TemplatePtr debugLevel);
  // The upgrades' event (MetaController::Upgraded); kept until this controller goes.
  void ListenToUpgrades(engine::Event<>& upgraded);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Binds this controller under its own type, ILevelLoader and ILevelHost.
  void BindTo(engine::Container& container);

  const engine::Ref<LevelInfo>& CurrentLevel() const { return _currentLevel; }
  const engine::Ref<engine::GameObject>& CurrentLevelObject() const { return _currentLevelObject; }
  // Makes `level` current and announces it, without any setup.
  void ForceSetupLevel(LevelInfo& level);

 private:
  void WarnAboutMissingServices() const;
  void Subscribe();
  void RegisterFindOpponent();
  void Preload(const Level& level);
  void OnLevelLoaded(const Level& level);
  engine::Routine LoadingRoutine(engine::AssetReference reference);
  void CreateLevel(const engine::TemplatePtr& levelTemplate);
  void SetUpLevel(LevelInfo& level);
  void DestroyLevel();
  void OnFindOpponent();
  void OnUpgraded();
  int CurrentStage() const;

  bool _useOnlyDebugLevel = false;
  engine::TemplatePtr _debugLevel;
  engine::Ref<LevelSystem> _levelSystem;
  engine::Container* _container = nullptr;  // the scene's; it outlives every object it injects
  engine::Ref<ISkinSelector> _skinManager;
  engine::Ref<FighterPool> _pool;
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<IFillboxTarget> _fillbox;
  engine::Ref<engine::AssetLoader> _assetLoader;
  engine::Ref<LevelInfo> _currentLevel;
  engine::Ref<engine::GameObject> _currentLevelObject;
  engine::Subscription _levelLoadedSubscription;
  engine::Subscription _upgradedSubscription;
  LevelControllerLoader _loader{*this};
  LevelControllerHost _host{*this};
};
