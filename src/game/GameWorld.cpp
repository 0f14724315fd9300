#include "game/GameWorld.h"

#include <fmt/format.h>

#include "battle/BuildingBalanceService.h"
#include "battle/EnviromentConfig.h"
#include "bot/BotInitializator.h"
#include "bot/BotLadderLoader.h"
#include "bot/BotSettings.h"
#include "bot/BotV3.h"
#include "battle/FighterGroupsSystem.h"
#include "battle/FighterMovementSystem.h"
#include "battle/FighterPool.h"
#include "match/ForcesBalance.h"
#include "match/GameCompleteHandler.h"
#include "economy/CurrencyManager.h"
#include "economy/MetaController.h"
#include "economy/ReduceRatingOnGameBreak.h"
#include "engine/Camera.h"
#include "engine/UIView.h"
#include "input/CameraController_v2.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelSystem.h"
#include "match/LevelSystemSettingsLoader.h"
#include "game/FirstSideBot.h"
#include "game/GameApplication.h"
#include "game/GameComponents.h"
#include "game/SaveNotice.h"
#include "game/StateReport.h"
#include "match/NullAdvertisement.h"
#include "match/NullRateUs.h"
#include "battle/NullVibrationManager.h"
#include "skins/SkinManager.h"
#include "skins/SkinSystem.h"
#include "services/RecordingAnalytics.h"
#include "engine/EventUIDispatcher.h"
#include "ui/UICountdown.h"
#include "ui/UIFirstLevelHandler.h"

// Local stand-ins for the advertising, rating and analytics services.
struct GameWorld::NullServices {
  RecordingAnalytics analytics;
  NullAdvertisement advertisement;
  NullRateUs rateUs;
  NullVibrationManager vibration;
};

GameWorld::GameWorld(GameWorldOptions options) : _options(std::move(options)) {
  // Statics the game keeps per process start over with every world.
  FighterGroupsSystem::Reset();
  LevelController::ResetFirstLoaded();
  _prefs = _options.prefs ? std::move(_options.prefs) : std::make_unique<engine::MemoryPrefs>();
  if (_options.workers) _scene.SetWorkers(*_options.workers);
  BindEngineServices();
  LoadContent();
  if (!Ok()) return;
  BuildServiceObjects();
}

GameWorld::~GameWorld() = default;

void GameWorld::BindEngineServices() {
  RegisterAllComponents(_registry);
  _assets = std::make_unique<engine::AssetLoader>(_registry, _options.contentDir);
  // Loads stay on the serial pool: they still finish a frame later, but on the same
  // frame in every run, so a seeded game repeats whatever the machine.
  _assets->AttachTo(_scene);
  _application = std::make_unique<GameApplication>(*_assets, TARVO_VERSION);
  _application->AttachTo(_scene);  // after the loader: a scene is built once its frame's loads are in
  _nulls = std::make_unique<NullServices>();
  _container.Bind(*_prefs);
  _container.Bind(_channel);
  _container.Bind(*_assets);
  _container.Bind<IApplication>(*_application);
  _container.Bind<IAnalytics>(_nulls->analytics);
  _container.Bind<IAdvertisement>(_nulls->advertisement);
  _container.Bind<IRateUs>(_nulls->rateUs);
  _container.Bind<IVibrationManager>(_nulls->vibration);
}

void GameWorld::LoadContent() {
  _configs = GameConfigs::Load(_options.contentDir, *_assets);
  _errors = _configs.Errors;
  if (!_configs.Meta) return;
  _metaConfig = std::make_unique<MetaConfig>(std::move(*_configs.Meta));
  _metaConfig->Seed(_options.seed);
  _currencies = std::make_unique<Quarnel::Currency::CurrencyManager>(*_prefs, std::move(_configs.Currencies));
  _skinSystem = std::make_unique<Quarnel::SkinSystem::SkinSystem>(*_prefs, _configs.Skins.Skins,
                                                                   _configs.Skins.Defaults);
  _container.Bind(*_skinSystem);
  _environment = std::make_unique<EnviromentConfig>(_configs.EnvironmentColor);
  _container.Bind(*_environment);
}

void GameWorld::BuildServiceObjects() {
  auto root = std::make_unique<engine::GameObject>("Game");
  auto& dispatcher = root->AddComponent<EventUIDispatcher>();
  _container.Bind(dispatcher);
  auto& gameplay = root->AddComponent<GameplayController>();
  gameplay.BindTo(_container);
  auto& catalogue = root->AddComponent<LevelSystem>(_configs.Levels);
  catalogue.BindTo(_container);
  auto& levels = root->AddComponent<LevelController>();
  levels.BindTo(_container);
  if (!_options.forcedLevel.empty()) {
    auto forced = _assets->LoadTemplate(_options.forcedLevel);
    if (forced.Ok()) levels.SetDebugLevel(true, *forced.Value);
    else _errors.push_back(forced.Error);
  }
  auto& forces = root->AddComponent<ForcesBalance>();
  _container.Bind(forces);
  root->AddComponent<GameCompleteHandler>();
  _container.Bind(root->AddComponent<FighterPool>());
  _container.Bind(root->AddComponent<FighterMovementSystem>());
  auto& skins = root->AddComponent<SkinManager>();
  BindSkins(skins);
  BindEconomy(gameplay);
  levels.ListenToUpgrades(_meta->Upgraded);

  BuildBots(*root);
  auto& camera = root->CreateChild("Main Camera");
  _container.Bind(camera.AddComponent<engine::Camera>());
  camera.AddComponent<CameraController_v2>().SetDefaultSettings(DEFAULT_CAMERA);

  _root = &_scene.Adopt(std::move(root), nullptr, &_container);
  BuildBoot();
  // Over the boot screen and every screen after it.
  _saveNotice = std::make_unique<SaveNotice>(_scene, *_assets, _container, *_prefs);
  _saveNotice->Show(_options.prefsNotice);
  _saveNotice->Show(_prefs->SavingProblem());
}

// One bot per bot side under the ladder service; with a first-side preset, one more
// bot plays the human side from outside the ladder's reach.
void GameWorld::BuildBots(engine::GameObject& root) {
  auto ladder = BotLadderLoader::LoadFile(_options.contentDir + "/" + LADDER_FILE);
  if (!ladder.Ok()) {
    _errors.push_back(ladder.Error);
    return;
  }
  _ladder = std::make_unique<BotLadder>(std::move(*ladder.Value));
  _botSettings = std::make_unique<Quarnel::Bot::V3::BotSettings>();
  _botSettings->SetDeterministic(_options.deterministicBots);
  _container.Bind(*_botSettings);
  auto& bots = root.CreateChild("Bots");
  _ladder->ApplyTo(bots.AddComponent<BotInitializator>());
  if (_options.botsEnabled)
    for (PlayerType side : ALL_PLAYER_TYPES)
      if (IsBot(side)) bots.CreateChild(fmt::format("Bot{}", PlayerTypeName(side))).AddComponent<Quarnel::Bot::V3::BotV3>().SetOwner(side);
  if (!_options.firstBot.empty()) BuildFirstSideBot(root);
}

void GameWorld::BuildFirstSideBot(engine::GameObject& root) {
  auto preset = _options.firstBot == "auto" ? _ladder->ReferencePreset : _ladder->Find(_options.firstBot);
  if (!preset) {
    _errors.push_back(fmt::format("{}: no bot preset named '{}'", LADDER_FILE, _options.firstBot));
    return;
  }
  auto& player = root.CreateChild("BotFirst");
  player.AddComponent<Quarnel::Bot::V3::BotV3>().SetOwner(PlayerType::First);
  player.AddComponent<FirstSideBot>().SetPreset(preset);
}

nlohmann::ordered_json GameWorld::BotDecisionReport() const {
  nlohmann::ordered_json report = nlohmann::ordered_json::object();
  for (auto& bot : _root->GetComponentsInChildren<Quarnel::Bot::V3::BotV3>(true)) {
    const auto& stats = bot->Stats();
    if (stats.Decisions == 0) continue;
    nlohmann::ordered_json side;
    side["decisions"] = stats.Decisions;
    side["meanGameSeconds"] = StateReport::Number(stats.TotalGameSeconds / stats.Decisions);
    side["maxGameSeconds"] = StateReport::Number(stats.MaxGameSeconds);
    if (_options.workers) {  // wall-clock figures of worker threads differ run to run
      side["meanMs"] = StateReport::Number(static_cast<float>(stats.TotalMilliseconds / stats.Decisions));
      side["maxMs"] = StateReport::Number(static_cast<float>(stats.MaxMilliseconds));
    }
    report[std::string(PlayerTypeName(bot->Owner()))] = side;
  }
  return report;
}

int GameWorld::LadderLevels(const std::string& contentDir) {
  auto ladder = BotLadderLoader::LoadFile(contentDir + "/" + LADDER_FILE);
  return ladder.Ok() ? static_cast<int>(ladder.Value->Levels.size()) : 0;
}

// The boot scene's loader shows the loading screen and loads the main scene: input,
// screens and HUD from content, on top of the services.
void GameWorld::BuildBoot() {
  _application->AddScene(MAIN_SCENE, SCREENS_TEMPLATE,
                         [this](const engine::TemplatePtr& screens) { BuildMainScene(screens); });
  auto boot = _assets->LoadTemplate(BOOT_TEMPLATE);
  if (!boot.Ok()) {
    _errors.push_back(boot.Error);
    return;
  }
  _scene.Instantiate(**boot.Value, nullptr, &_container);
}

void GameWorld::BuildMainScene(const engine::TemplatePtr& screens) {
  auto& scene = _scene.Instantiate(*screens, nullptr, &_container);
  // The countdown screen counts down whenever it is shown.
  for (auto& countdown : scene.GetComponentsInChildren<UICountdown>(true))
    if (auto view = countdown->gameObject().GetComponent<engine::UIView>())
      _countdownStarts.push_back(view->ShowStarted.Subscribe([countdown] {
        if (countdown) countdown->StartCountdown();
      }));
  if (_options.tutorial)
    for (auto& firstLevel : scene.GetComponentsInChildren<UIFirstLevelHandler>(true)) firstLevel->SetForceFirstLevel(true);
}

void GameWorld::BindSkins(SkinManager& skins) {
  if (_configs.Skins.NeutralColor) skins.SetNeutralColor(*_configs.Skins.NeutralColor);
  skins.BindTo(_container);
}

void GameWorld::BindEconomy(GameplayController& gameplay) {
  _meta = std::make_unique<MetaController>(*_prefs, *_metaConfig, gameplay, *_currencies, _configs.LoseMultiplier);
  _meta->Start();
  _balance = std::make_unique<BuildingBalanceService>(*_meta);
  _container.Bind(*_balance);
  _ratingOnBreak = std::make_unique<ReduceRatingOnGameBreak>(*_currencies, _configs.Amounts, gameplay.GameStopped);
  _ratingOnBreak->Start();
}

RecordingAnalytics& GameWorld::Analytics() const { return _nulls->analytics; }

GameplayController& GameWorld::Gameplay() const { return *_container.Resolve<GameplayController>(); }
LevelController& GameWorld::Levels() const { return *_container.Resolve<LevelController>(); }
LevelSystem& GameWorld::Catalogue() const { return *_container.Resolve<LevelSystem>(); }
ForcesBalance& GameWorld::Forces() const { return *_container.Resolve<ForcesBalance>(); }
SkinManager& GameWorld::Skins() const { return *_container.Resolve<SkinManager>(); }

int GameWorld::CatalogueSize(const std::string& contentDir) {
  engine::ComponentRegistry registry;
  engine::AssetLoader loader(registry, contentDir);
  auto levels = LevelSystemSettingsLoader::Load(loader);
  return levels.Ok() ? static_cast<int>(levels.Value->Levels.size()) : 0;
}
