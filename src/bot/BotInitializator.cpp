/*
 * Supplies the bots under this object with buildings and a preset, and moves the player's
 * difficulty level with match results. A level change passes on the buildings, a game start
 * selects a preset and initializes the bots, and a game stop halts them and counts the result. The
 * level and the counters live in the prefs. Choosing a preset and counting a result both ask
 * IsLowLevelFight, so the fight counter must not change between the start of a match and its
 * count.
 */
#include "bot/BotInitializator.h"

#include <algorithm>

#include "battle/Building.h"
#include "bot/BotV3.h"
#include "extensions/PrefsExtensions.h"
#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "extensions/RandomExtensions.h"
#include "match/GameplayController.h"
#include "match/ILevelLoader.h"
#include "match/LevelInfo.h"

// Takes over the settings only. The bot list, services and subscriptions are not copied; the copy
// gets its own through Inject and Start.
BotInitializator::BotInitializator(const BotInitializator& other)
    : ComponentT(other),
      _presets(other._presets),
      _startBot(other._startBot),
      _isDebugEnabled(other._isDebugEnabled),
      _calculationDebug(other._calculationDebug),
      _debugPreset(other._debugPreset),
      _lowLevelPresetEveryFights(other._lowLevelPresetEveryFights) {
  SetHooks(0);
}

void BotInitializator::Inject(engine::Container& container) {
  _levelController = container.Resolve<ILevelLoader>();
  _gameplayController = container.Resolve<GameplayController>();
  _prefs = container.Resolve<engine::Prefs>();
  if (!_levelController) engine::Log::Warning(TypeName(), "No ILevelLoader in the container");
  if (!_gameplayController) engine::Log::Warning(TypeName(), "No GameplayController in the container");
  if (!_prefs) engine::Log::Warning(TypeName(), "No Prefs in the container: the ladder is not kept");
}

// Bots are looked for here, not on creation, so bots the scene assembly puts under this
// object after creating it are found too.
void BotInitializator::Start() {
  // The list has to be filled before the steps below, since the level and game handlers loop over
  // it.
  FindBots();
  Subscribe();
  // A level announced before this first frame still reaches the bots.
  if (_levelController)
    if (engine::Ref<LevelInfo> level = _levelController->CurrentLevel()) OnLevelLoaded(*level);
}

void BotInitializator::OnDestroy() {
  // The handlers capture `this`, so they must be unsubscribed before the object goes away.
  _levelChanged.Reset();
  _gameStarted.Reset();
  _gameStopped.Reset();
}

void BotInitializator::FindBots() { _bots = gameObject().GetComponentsInChildren<BaseBot>(); }

void BotInitializator::Subscribe() {
  if (_levelController)
    _levelChanged = _levelController->OnLevelChanged([this](LevelInfo& level) { OnLevelLoaded(level); });
  if (_gameplayController) {
    _gameStarted = _gameplayController->GameStarted.Subscribe([this] { OnGameStarted(); });
    _gameStopped = _gameplayController->GameStopped.Subscribe([this](StopType type) { OnGameStopped(type); });
  }
}

void BotInitializator::SetCalculationDebug(bool enabled) {
  _calculationDebug = enabled;
  // Searches again instead of using `_bots`, so the switch also works before Start has filled that
  // list.
  for (auto& bot : gameObject().GetComponentsInChildren<Quarnel::Bot::V3::BotV3>(true))
    bot->SetIsCalculationDebugEnabled(enabled);
}

void BotInitializator::SetLowLevelPresetEveryFights(int fights) {
  // The value is a divisor in IsLowLevelFight, so 0 must not get through.
  if (fights < 1) {
    engine::Log::Error(TypeName(), fmt::format("lowLevelPresetEveryFights must be at least 1, not {0}", fights));
    fights = 1;
  }
  _lowLevelPresetEveryFights = fights;
}

engine::Ref<BotInitializator::BaseBot> BotInitializator::CurrentBot() const {
  return _bots.empty() ? engine::Ref<BaseBot>() : _bots.front();
}

int BotInitializator::BotLevel() {
  // Clamped on each read, so a stored level survives a shortened ladder: 7 on a ladder of 5 levels
  // reads as 4.
  _currentBotLevel = ClampLevel(ReadPref(BOT_LEVEL_PREFS));
  return _currentBotLevel;
}

void BotInitializator::SetBotLevel(int value) {
  WritePref(BOT_LEVEL_PREFS, value);
  _currentBotLevel = value;
}

// ---- handlers

void BotInitializator::OnLevelLoaded(LevelInfo& level) {
  std::vector<engine::Ref<Building>> buildings = level.Buildings();
  for (auto& bot : _bots)
    if (bot) bot->SetBuildings(buildings);
}

void BotInitializator::OnGameStarted() { Initialize(); }

void BotInitializator::OnGameStopped(StopType type) {
  for (auto& bot : _bots)
    if (bot) bot->Stop();
  switch (type) {
    case StopType::Win: Win(); break;
    case StopType::Lose:
    // A Break counts as a loss on the ladder.
    case StopType::Break: Lose(); break;
    default:
      engine::Log::Error(TypeName(), fmt::format("argument out of range: type = {0}", static_cast<int>(type)));
  }
}

void BotInitializator::Initialize() {
  PresetPtr preset = SelectPreset();
  if (preset) {
    for (auto& bot : _bots)
      if (bot) bot->SetPreset(*preset);
  } else {
    engine::Log::Error(TypeName(), "No preset for this match: the bots keep the one they had");
  }
  // Follows the preset loop because it restarts each bot's decisions, which should already use the
  // new preset. It also runs when no preset was found.
  for (auto& bot : _bots)
    if (bot) bot->Initialize();
}

// ---- choosing the preset

BotInitializator::PresetPtr BotInitializator::SelectPreset() {
  // The debug preset wins over everything, then stage 0 takes the start preset, and only then does
  // the ladder decide.
  if (_isDebugEnabled) return _debugPreset;
  if (_gameplayController && _gameplayController->CurrentStage() == 0) return _startBot;
  int level = IsLowLevelFight() ? GetPrevLevel(BotLevel()) : BotLevel();
  // Levels are clamped to the ladder, so this is true only when it is empty: ClampLevel then gives
  // 0, which is no valid index.
  if (level >= BotLevels()) {
    engine::Log::Error(TypeName(), "The ladder has no levels");
    return nullptr;
  }
  return SelectRandom(_presets[static_cast<size_t>(level)]);
}

BotInitializator::PresetPtr BotInitializator::SelectRandom(const Presets& level) const {
  if (level.Preset.empty()) {
    engine::Log::Error(TypeName(), "A ladder level has no presets");
    return nullptr;
  }
  std::vector<float> weights;
  weights.reserve(level.Preset.size());
  for (const PresetWeight& entry : level.Preset) weights.push_back(entry.Weight);
  int index = Quarnel::Extensions::RandomExtensions::IndexByWeight(weights, scene()->random());
  return level.Preset[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(weights.size()) - 1))].Preset;
}

// With a period of 3, the matches begun after 1, 4 and 7 counted fights are easier ones. A period
// of 1 gives none, because the remainder is then 0. Level 0 has no lower level to borrow from.
bool BotInitializator::IsLowLevelFight() {
  return FightsPassed() % _lowLevelPresetEveryFights == 1 && BotLevel() > 0;
}

int BotInitializator::GetPrevLevel(int level) const { return ClampLevel(level - 1); }

// The lower bound is applied last, so an empty ladder gives 0 and not -1.
int BotInitializator::ClampLevel(int level) const { return std::max(0, std::min(level, BotLevels() - 1)); }

// ---- the ladder

void BotInitializator::Win() { CountResult(WINS_PREFS, &Presets::WinsToLevelUp, +1); }

void BotInitializator::Lose() { CountResult(LOSES_PREFS, &Presets::LosesToLevelDown, -1); }

// Shared by wins and losses: `threshold` selects which limit of the current level applies. With a
// limit of 3 losses at level 2, the third counted loss clears the counters and stores level 1. A
// win does not clear the losses, so neither count needs to be a streak.
void BotInitializator::CountResult(const char* counterKey, int Presets::*threshold, int levelStep) {
  bool isLowLevelFight = IsLowLevelFight();  // before this match is counted
  SetFightsPassed(FightsPassed() + 1);
  // An easier match advances the fight counter but counts as neither a win nor a loss.
  if (isLowLevelFight) return;
  int counted = ReadPref(counterKey) + 1;
  WritePref(counterKey, counted);
  int level = BotLevel();
  if (level >= BotLevels() || counted < _presets[static_cast<size_t>(level)].*threshold) return;
  // Happens even if the clamp then leaves the level as it was, so at either end of the ladder
  // counting starts over too.
  ResetCounters();
  SetBotLevel(ClampLevel(level + levelStep));
}

void BotInitializator::ResetCounters() {
  WritePref(WINS_PREFS, 0);
  WritePref(LOSES_PREFS, 0);
  SetFightsPassed(0);
}

int BotInitializator::ReadPref(const char* key) const {
  using Quarnel::Extensions::PrefsExtensions;
  // Without prefs each value reads as 0 and WritePref drops its value, so BotLevel stays 0.
  return _prefs ? PrefsExtensions::GetBoundedInt(*_prefs, key, 0, 0, PrefsExtensions::MAX_COUNTER) : 0;
}

void BotInitializator::WritePref(const char* key, int value) {
  if (_prefs) _prefs->SetInt(key, value);
}
