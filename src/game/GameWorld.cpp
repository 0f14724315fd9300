#include "game/GameWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "battle/BuildingBalanceService.h"
#include "battle/EnviromentConfig.h"
#include "bot/BotInitializator.h"
#include "bot/BotLadderLoader.h"
#include "bot/BotSettings.h"
#include "bot/BotV3.h"
#include "battle/FighterMovementSystem.h"
#include "battle/FighterPool.h"
#include "battle/SendCommandQueue.h"
#include "match/ForcesBalance.h"
#include "match/GameCompleteHandler.h"
#include "economy/CurrencyManager.h"
#include "economy/MetaController.h"
#include "economy/ReduceRatingOnGameBreak.h"
#include "engine/Camera.h"
#include "engine/GamePace.h"
#include "engine/UIView.h"
#include "input/CameraController_v2.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "engine/Random.h"
#include "match/GameplayController.h"
#include "ui/GameSpeedSetting.h"
#include "ui/UIBreakCost.h"
#include "match/LevelController.h"
#include "match/LevelSystem.h"
#include "match/LevelSystemSettingsLoader.h"
#include "game/BattleSounds.h"
#include "game/DebugToolAssembly.h"
#include "game/FirstSideBot.h"
#include "game/GameApplication.h"
#include "game/GameComponents.h"
#include "game/ReplayRecorder.h"
#include "game/SaveNotice.h"
#include "game/StateReport.h"
#include "economy/OfflineEarning.h"
#include "skins/Fillbox.h"
#include "skins/RewardExtractor.h"
#include "skins/RewardRuleLoader.h"
#include "skins/SkinManager.h"
#include "skins/SkinSystem.h"
#include "engine/EventUIDispatcher.h"
#include "engine/UIScreenGraph.h"
#include "ui/UIRaitingAmountSetter.h"
#include "ui/UIStore.h"
#include "ui/UICountdown.h"
#include "ui/UIFirstLevelHandler.h"

GameWorld::GameWorld(GameWorldOptions options) : _options(std::move(options)) {
  _scene.SeedRandom(_options.seed);
  _prefs = _options.prefs ? std::move(_options.prefs) : std::make_unique<engine::MemoryPrefs>();
  if (_options.workers) _scene.SetWorkers(*_options.workers);
  BindEngineServices();
  LoadContent();
  if (!Ok()) return;
  BuildServiceObjects();
}

// The scene's components use the services below it (currencies, configs, bots'
// settings): they go first, with their OnDisable and OnDestroy, while those still live.
GameWorld::~GameWorld() { _scene.DestroyAll(); }

// A frame of the game: held while the match is paused, else as many fixed steps as
// the game speed asks (GamePace). A match that ends on the first of them takes no
// more, so it ends on the same step at every speed.
void GameWorld::Step(float dt) {
  auto& pace = engine::GamePace::Of(_scene);
  int steps = pace.StepsDue(MatchRunning());
  _inFrame = true;
  if (steps == 0) _scene.StepHeld(dt);
  for (int i = 0; i < steps && (i == 0 || MatchRunning()); ++i) {
    if (_recorder) _recorder->BeforeStep(dt);
    _scene.Step(dt);
  }
  _inFrame = false;
}

bool GameWorld::MatchRunning() const {
  auto gameplay = _container.Resolve<GameplayController>();
  return gameplay && gameplay->IsGameStarted();
}

void GameWorld::StartRecording(float step, std::function<void(const Replay&)> sink) {
  if (!Ok()) return;
  _recorder = std::make_unique<ReplayRecorder>(*this, step, std::move(sink));
}

void GameWorld::FinishRecording() {
  if (_recorder) _recorder->Finish();
  _recorder.reset();
}

namespace {
constexpr const char* SIMULATION_STREAM = "simulation";
constexpr const char* COSMETIC_STREAM = "cosmetic";
constexpr const char* BALANCE_STREAM = "balance";
constexpr const char* STREAMS[] = {SIMULATION_STREAM, COSMETIC_STREAM, BALANCE_STREAM};
}  // namespace

std::map<std::string, std::string> GameWorld::RandomStates() {
  std::map<std::string, std::string> states{{SIMULATION_STREAM, _scene.random().State()},
                                            {COSMETIC_STREAM, _scene.cosmeticRandom().State()}};
  if (_metaConfig) states[BALANCE_STREAM] = _metaConfig->RandomState();
  return states;
}

std::string GameWorld::RestoreRandomStates(const std::map<std::string, std::string>& states, const std::string& field) {
  for (const auto& entry : states)
    if (std::find(std::begin(STREAMS), std::end(STREAMS), entry.first) == std::end(STREAMS))
      return fmt::format("{}.{}: no such stream", field, entry.first);
  for (const char* name : STREAMS)
    if (!states.count(name)) return fmt::format("{}.{}: missing", field, name);
  // Checked on copies first, so a bad state changes no stream.
  engine::Random simulation, cosmetic, balance;  // the balance's is the same kind of generator
  for (auto [stream, name] : {std::pair{&simulation, SIMULATION_STREAM}, std::pair{&cosmetic, COSMETIC_STREAM},
                              std::pair{&balance, BALANCE_STREAM}})
    if (!stream->SetState(states.at(name))) return fmt::format("{}.{}: not a generator state", field, name);
  if (!_metaConfig) return fmt::format("{}.{}: the world has no balance", field, BALANCE_STREAM);
  _scene.random() = simulation;
  _scene.cosmeticRandom() = cosmetic;
  _metaConfig->SetRandomState(states.at(BALANCE_STREAM));
  return {};
}

void GameWorld::BindEngineServices() {
  RegisterAllComponents(_registry);
  _assets = std::make_unique<engine::AssetLoader>(_registry, _options.contentDir);
  // Loads stay on the serial pool: they still finish a frame later, but on the same
  // frame in every run, so a seeded game repeats whatever the machine.
  _assets->AttachTo(_scene);
  // One version for the boot screen, the settings and the rating prompt.
  if (_options.platform.appVersion.empty()) _options.platform.appVersion = TARVO_VERSION;
  _application = std::make_unique<GameApplication>(*_assets, _options.platform.appVersion);
  _application->AttachTo(_scene);  // after the loader: a scene is built once its frame's loads are in
  _container.Bind(*_prefs);
  _container.Bind(_channel);
  _container.Bind(*_assets);
  _container.Bind<IApplication>(*_application);
  _services = std::make_unique<GameServices>(std::move(_options.platform), _options.contentDir, *_prefs, _scene);
  _services->Bind(_container);
  _container.Bind(_quit);
  _gameSpeed = std::make_unique<GameSpeedSetting>(*_prefs, _scene);
  _container.Bind(*_gameSpeed);
  if (_options.performance) _container.Bind<engine::PerformanceProbe>(*_options.performance);
}

void GameWorld::LoadContent() {
  _configs = GameConfigs::Load(_options.contentDir, *_assets);
  _errors = _configs.Errors;
  if (!_configs.Meta) return;
  _metaConfig = std::make_unique<MetaConfig>(std::move(*_configs.Meta));
  _metaConfig->Seed(_options.seed);
  _currencies = std::make_unique<Quarnel::Currency::CurrencyManager>(_scene, *_prefs, std::move(_configs.Currencies));
  _skinSystem = std::make_unique<Quarnel::SkinSystem::SkinSystem>(*_prefs, _configs.Skins.Skins,
                                                                   _configs.Skins.Defaults);
  _container.Bind(*_skinSystem);
  _environment = std::make_unique<EnviromentConfig>(_configs.EnvironmentColor);
  _container.Bind(*_environment);
}

void GameWorld::BuildServiceObjects() {
  _debugTool = std::make_unique<DebugToolAssembly>(*_assets, _errors);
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
  // Early on the root: its LateUpdate, the battle step for sends, comes before the others'.
  auto& commands = root->AddComponent<SendCommandQueue>();
  _container.Bind(commands);
  _sounds = std::make_unique<BattleSounds>(_scene, gameplay, commands, _services->SoundPlayer());
  auto& forces = root->AddComponent<ForcesBalance>();
  _container.Bind(forces);
  root->AddComponent<GameCompleteHandler>();
  _container.Bind(root->AddComponent<FighterPool>());
  _container.Bind(root->AddComponent<FighterMovementSystem>());
  auto& skins = root->AddComponent<SkinManager>();
  BindSkins(skins);
  _debugTool->BindPalette(_container, skins);
  BindEconomy(gameplay);
  levels.ListenToUpgrades(_meta->Upgraded);
  BuildRewards(*root);

  _services->BuildObjects(*root, _container);
  BuildBots(*root);
  auto& camera = root->CreateChild("Main Camera");
  _container.Bind(camera.AddComponent<engine::Camera>());
  camera.AddComponent<CameraController_v2>().SetDefaultSettings(DEFAULT_CAMERA);

  _root = &_scene.Adopt(std::move(root), nullptr, &_container);
  _services->Start();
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
  _botSettings->SetSeed(_options.seed);
  _container.Bind(*_botSettings);
  auto& bots = root.CreateChild("Bots");
  _ladder->ApplyTo(bots.AddComponent<BotInitializator>());
  if (_options.botsEnabled)
    for (PlayerType side : ALL_PLAYER_TYPES)
      if (IsBot(side)) {
        auto& bot = bots.CreateChild(fmt::format("Bot{}", PlayerTypeName(side)));
        bot.AddComponent<Quarnel::Bot::V3::BotV3>().SetOwner(side);
        _debugTool->AddBotDebugger(bot);
      }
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
  for (auto& cost : scene.GetComponentsInChildren<UIBreakCost>(true)) cost->SetEconomy(_configs.Amounts);
  if (_options.tutorial)
    for (auto& firstLevel : scene.GetComponentsInChildren<UIFirstLevelHandler>(true)) firstLevel->SetForceFirstLevel(true);
  HandOverToScreens(scene);
  // Last, so that the tool's loader finds the screens' marked members too.
  _debugTool->Build(_scene, _container);
}

// What the screens' bindings need from outside the screens: the graph the hub moves
// to a node, and the economy's amounts.
void GameWorld::HandOverToScreens(engine::GameObject& screens) {
  if (auto dispatcher = _container.Resolve<EventUIDispatcher>())
    if (auto graph = screens.GetComponentInChildren<engine::ScreenGraph>(true)) dispatcher->SetGraphController(graph);
  for (auto& store : screens.GetComponentsInChildren<UIStore>(true)) store->SetEconomy(_configs.Amounts);
  for (auto& caption : screens.GetComponentsInChildren<UIRaitingAmountSetter>(true)) caption->SetEconomy(_configs.Amounts);
}

// The reward box with its rule and the offline earning, both scene components.
void GameWorld::BuildRewards(engine::GameObject& root) {
  _extractor = std::make_unique<Quarnel::SkinSystem::RewardExtractor>(*_skinSystem, _scene.random());
  _container.Bind(*_extractor);
  auto& fillbox = root.AddComponent<Fillbox>();
  auto rule = RewardRuleLoader::LoadFile(_options.contentDir + "/" + REWARD_RULES_FILE);
  if (rule.Ok()) fillbox.SetRule(*rule.Value);
  else _errors.push_back(rule.Error);
  fillbox.BindTo(_container);
  _container.Bind(root.AddComponent<OfflineEarning>());
}

void GameWorld::BindSkins(SkinManager& skins) {
  if (_configs.Skins.NeutralColor) skins.SetNeutralColor(*_configs.Skins.NeutralColor);
  skins.BindTo(_container);
}

void GameWorld::BindEconomy(GameplayController& gameplay) {
  _meta = std::make_unique<MetaController>(*_prefs, *_metaConfig, gameplay, *_currencies, _configs.LoseMultiplier);
  _meta->Start();
  _container.Bind(*_meta);
  _container.Bind(*_currencies);
  _balance = std::make_unique<BuildingBalanceService>(*_meta);
  _container.Bind(*_balance);
  _ratingOnBreak = std::make_unique<ReduceRatingOnGameBreak>(*_currencies, _configs.Amounts, gameplay.GameStopped);
  _ratingOnBreak->Start();
}

const DebugToolAssembly* GameWorld::DebugTools() const { return _debugTool && _debugTool->Included() ? _debugTool.get() : nullptr; }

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
