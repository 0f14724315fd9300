#pragma once
// The game scene, assembled from content: services bound in the container, the
// scene's service objects created, configs loaded. The window and the headless
// runner both drive one of these.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/Container.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/UIEventChannel.h"
#include "game/GameConfigs.h"
#include "match/CameraSettings.h"

class GameApplication;
class GameplayController;
class LevelController;
class LevelSystem;
class ForcesBalance;
class SkinManager;
class MetaController;
class RecordingAnalytics;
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
class EnviromentConfig;
class SaveNotice;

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

  void Step(float dt) { _scene.Step(dt); }
  engine::Scene& GetScene() { return _scene; }
  engine::Container& GetContainer() { return _container; }
  engine::Prefs& GetPrefs() { return *_prefs; }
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
  RecordingAnalytics& Analytics() const;
  // The panel that tells the player about their saved progress.
  SaveNotice& Notice() const { return *_saveNotice; }
  engine::GameObject& Root() const { return *_root; }

  // Per bot side: decisions made and their calculation times.
  nlohmann::ordered_json BotDecisionReport() const;
  static int LadderLevels(const std::string& contentDir);
  static int CatalogueSize(const std::string& contentDir);

 private:
  struct NullServices;
  void BindEngineServices();
  void LoadContent();
  void BuildServiceObjects();
  void BindEconomy(GameplayController& gameplay);
  void BindSkins(SkinManager& skins);
  void BuildBoot();
  void BuildMainScene(const engine::TemplatePtr& screens);
  void BuildBots(engine::GameObject& root);
  void BuildFirstSideBot(engine::GameObject& root);

  static constexpr const char* BOOT_TEMPLATE = "scenes/boot.json";
  static constexpr const char* MAIN_SCENE = "MainScene";
  static constexpr const char* SCREENS_TEMPLATE = "scenes/game.json";
  static constexpr const char* LADDER_FILE = "bots/ladder.json";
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
  std::unique_ptr<NullServices> _nulls;
  std::unique_ptr<Quarnel::Currency::CurrencyManager> _currencies;
  std::unique_ptr<MetaConfig> _metaConfig;
  std::unique_ptr<MetaController> _meta;
  std::unique_ptr<BuildingBalanceService> _balance;
  std::unique_ptr<ReduceRatingOnGameBreak> _ratingOnBreak;
  std::unique_ptr<Quarnel::SkinSystem::SkinSystem> _skinSystem;
  std::unique_ptr<EnviromentConfig> _environment;
  std::unique_ptr<BotLadder> _ladder;
  std::unique_ptr<Quarnel::Bot::V3::BotSettings> _botSettings;
  engine::Ref<engine::GameObject> _root;
  std::vector<engine::Subscription> _countdownStarts;
  std::unique_ptr<SaveNotice> _saveNotice;
};
