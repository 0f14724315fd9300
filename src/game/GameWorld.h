#pragma once
// The game scene, assembled from content: services bound in the container, the
// scene's service objects created, configs loaded. The window and the headless
// runner both drive one of these.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/Container.h"
#include "engine/PerformanceProbe.h"
#include "engine/Prefs.h"
#include "engine/QuitRequest.h"
#include "engine/Scene.h"
#include "engine/UIEventChannel.h"
#include "game/GameConfigs.h"
#include "game/GameServices.h"
#include "match/CameraSettings.h"

class GameApplication;
class GameplayController;
class LevelController;
class LevelSystem;
class ForcesBalance;
class SkinManager;
class MetaController;
class BuildingBalanceService;
class ReduceRatingOnGameBreak;
namespace Quarnel::Currency {
class CurrencyManager;
}
namespace Quarnel::SkinSystem {
class SkinSystem;
}
namespace Quarnel::Bot::V3 {
class BotSettings;
}
class BotLadder;
class ReplayRecorder;
struct Replay;
class EnviromentConfig;
namespace Quarnel::SkinSystem {
class RewardExtractor;
}
class DebugToolAssembly;
class BattleSounds;
class SaveNotice;
class GameSpeedSetting;

struct GameWorldOptions {
  std::string contentDir = "content";
  std::unique_ptr<engine::Prefs> prefs;  // default: a fresh in-memory store
  engine::WorkerPool* workers = nullptr;  // default: the scene's serial pool
  std::string forcedLevel;  // a level template to build whatever the catalogue says
  bool botsEnabled = true;
  bool deterministicBots = false;
  uint64_t seed = 1;
  std::string firstBot;  // a bot preset playing the human side; "auto": the reference preset
  bool tutorial = false;  // the tutorial on every level, not only on a fresh profile
  GamePlatform platform;  // wall clock, reachability, browser, haptics, sound, analytics file
  engine::PerformanceProbe* performance = nullptr;  // the window's frame timings; none headless
  // What opening the store has to tell the player (a damaged file moved aside, or why
  // nothing will be saved); shown over the screens.
  std::string prefsNotice;
};

class GameWorld {
 public:
  explicit GameWorld(GameWorldOptions options);
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // False when content could not be loaded; Errors() says why.
  bool Ok() const { return _errors.empty(); }
  const std::vector<std::string>& Errors() const { return _errors; }

  // One frame: held while the match is paused, else one fixed step of `dt`, or more
  // at a game speed above 1 (engine/GamePace.h). A recording (StartRecording) sees
  // every step's boundary first.
  void Step(float dt);
  // True while a match runs (the game speed applies).
  bool MatchRunning() const;
  // True while Step runs: events raised now come from inside a frame.
  bool InFrame() const { return _inFrame; }

  // Records every match from now on as a replay of `step`-second frames; each one
  // that ends (or is still running at FinishRecording) is handed to `sink`.
  void StartRecording(float step, std::function<void(const Replay&)> sink);
  void FinishRecording();

  // The random generators of the world, as text, by name ("simulation", "cosmetic",
  // "balance": the bots' spread of upgrade levels).
  std::map<std::string, std::string> RandomStates();
  // Puts them back, all or none; an error names `field` and the stream at fault.
  std::string RestoreRandomStates(const std::map<std::string, std::string>& states, const std::string& field);

  uint64_t Seed() const { return _options.seed; }
  const std::string& ContentDir() const { return _options.contentDir; }
  const std::string& ForcedLevel() const { return _options.forcedLevel; }
  engine::Scene& GetScene() { return _scene; }
  engine::Container& GetContainer() { return _container; }
  engine::Prefs& GetPrefs() { return *_prefs; }
  // For a relaunch on the same store: the world must be destroyed right after.
  std::unique_ptr<engine::Prefs> TakePrefs() { return std::move(_prefs); }
  engine::UIEventChannel& Channel() { return _channel; }
  engine::AssetLoader& Assets() { return *_assets; }
  const engine::ComponentRegistry& Registry() const { return _registry; }

  GameplayController& Gameplay() const;
  LevelController& Levels() const;
  LevelSystem& Catalogue() const;
  ForcesBalance& Forces() const;
  Quarnel::Currency::CurrencyManager* Currencies() const { return _currencies.get(); }
  MetaConfig* BalanceConfig() const { return _metaConfig.get(); }
  SkinManager& Skins() const;
  LocalAnalyticsSdk& Analytics() const { return _services->AnalyticsSdk(); }
  GameServices& Services() const { return *_services; }
  // The match's sound effects, counted also where nothing is heard (null when the
  // content did not load).
  BattleSounds* Sounds() const { return _sounds.get(); }
  // The panel that tells the player about their saved progress.
  SaveNotice& Notice() const { return *_saveNotice; }
  engine::GameObject& Root() const { return *_root; }
  // The developer tools, when the content carries them (else null).
  const DebugToolAssembly* DebugTools() const;
  // Something in the game (the wipe-all-data button) asked the application to end.
  bool QuitRequested() const { return _quit.IsRequested(); }

  // Per bot side: decisions made and their calculation times.
  nlohmann::ordered_json BotDecisionReport() const;
  static int LadderLevels(const std::string& contentDir);
  static int CatalogueSize(const std::string& contentDir);

 private:
  void BindEngineServices();
  void LoadContent();
  void BuildServiceObjects();
  void BindEconomy(GameplayController& gameplay);
  void BindSkins(SkinManager& skins);
  void BuildRewards(engine::GameObject& root);
  void BuildBoot();
  void HandOverToScreens(engine::GameObject& screens);
  void BuildMainScene(const engine::TemplatePtr& screens);
  void BuildBots(engine::GameObject& root);
  void BuildFirstSideBot(engine::GameObject& root);

  static constexpr const char* BOOT_TEMPLATE = "scenes/boot.json";
  static constexpr const char* MAIN_SCENE = "MainScene";
  static constexpr const char* SCREENS_TEMPLATE = "scenes/game.json";
  static constexpr const char* LADDER_FILE = "bots/ladder.json";
  static constexpr const char* REWARD_RULES_FILE = "config/reward_rules.json";
  static constexpr CameraSettings DEFAULT_CAMERA{{0, 0, -10}, 7.6f};

  GameWorldOptions _options;
  std::vector<std::string> _errors;
  std::unique_ptr<engine::Prefs> _prefs;
  engine::Scene _scene;
  engine::Container _container;
  engine::UIEventChannel _channel;
  engine::ComponentRegistry _registry;
  std::unique_ptr<engine::AssetLoader> _assets;
  std::unique_ptr<GameApplication> _application;
  GameConfigs _configs;
  std::unique_ptr<GameServices> _services;
  std::unique_ptr<Quarnel::Currency::CurrencyManager> _currencies;
  std::unique_ptr<MetaConfig> _metaConfig;
  std::unique_ptr<MetaController> _meta;
  std::unique_ptr<BuildingBalanceService> _balance;
  std::unique_ptr<ReduceRatingOnGameBreak> _ratingOnBreak;
  std::unique_ptr<Quarnel::SkinSystem::SkinSystem> _skinSystem;
  std::unique_ptr<EnviromentConfig> _environment;
  std::unique_ptr<Quarnel::SkinSystem::RewardExtractor> _extractor;
  std::unique_ptr<BotLadder> _ladder;
  std::unique_ptr<Quarnel::Bot::V3::BotSettings> _botSettings;
  engine::Ref<engine::GameObject> _root;
  std::vector<engine::Subscription> _countdownStarts;
  std::unique_ptr<ReplayRecorder> _recorder;
  bool _inFrame = false;
  engine::QuitRequest _quit;
  std::unique_ptr<DebugToolAssembly> _debugTool;
  std::unique_ptr<SaveNotice> _saveNotice;
  std::unique_ptr<GameSpeedSetting> _gameSpeed;
  std::unique_ptr<BattleSounds> _sounds;
};
