#pragma once
// Owns the bots of the battle scene (every BaseBot on this object and below it): hands
// them the buildings of each loaded level, picks one preset per match from a ladder of
// difficulty levels, starts them when a match starts and stops them when it ends.
//
// The ladder level climbs after WinsToLevelUp counted wins of the human player and
// falls after LosesToLevelDown counted losses; leaving a match counts as a loss. Every
// _lowLevelPresetEveryFights matches, counted since the level last changed, one is
// played a level lower and counts only as a fight. The first stage of every level is
// played against _startBot.
//
// The difficulty state lives only in the preferences store, read and written on every
// access ("bot_level", "fights_passed", "wins", "loses").
#include <memory>
#include <vector>

#include "bot/BaseBot.h"
#include "bot/BasePreset.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Prefs.h"
#include "extensions/DebugMarked.h"
#include "match/StopType.h"

class GameplayController;
class ILevelLoader;
class LevelInfo;

class BotInitializator : public engine::ComponentT<BotInitializator>,
                         public Quarnel::DebugTool::DebugMarked<BotInitializator> {
 public:
  using BaseBot = Quarnel::Bot::V3::BaseBot;
  using PresetPtr = std::shared_ptr<const Quarnel::Bot::V3::BasePreset>;

  static constexpr const char* BOT_LEVEL_PREFS = "bot_level";
  static constexpr const char* FIGHTS_PASSED_PREFS = "fights_passed";
  static constexpr const char* WINS_PREFS = "wins";
  static constexpr const char* LOSES_PREFS = "loses";
  static constexpr int DEFAULT_LOW_LEVEL_PRESET_EVERY_FIGHTS = 3;

  struct PresetWeight {
    PresetPtr Preset;
    float Weight = 0;  // relative chance
  };

  // One difficulty level.
  struct Presets {
    int WinsToLevelUp = 0;
    int LosesToLevelDown = 0;
    std::vector<PresetWeight> Preset;
  };

  BotInitializator() { SetHooks(0); }
  BotInitializator(const BotInitializator& other);

  void Inject(engine::Container& container) override;
  void Start() override;
  void OnDestroy() override;

  // Configuration: the ladder, easiest first.
  void SetPresets(std::vector<Presets> presets) { _presets = std::move(presets); }
  void SetStartBot(PresetPtr preset) { _startBot = std::move(preset); }
  void SetIsDebugEnabled(bool enabled) { _isDebugEnabled = enabled; }
  void SetDebugPreset(PresetPtr preset) { _debugPreset = std::move(preset); }
  // At least 1; 1 means no easier fights.
  void SetLowLevelPresetEveryFights(int fights);
  // The planners' debug switch for every bot of this service: calculations run on the
  // main thread and feed each bot's debugger.
  void SetCalculationDebug(bool enabled);
  bool IsCalculationDebug() const { return _calculationDebug; }

  // The developer panel's control.
  static DebugMarkList MarkedMembers() {
    return {DebugMark::Property(DT_MEMBER(SetCalculationDebug), DTToggle("Bot debug", false, true))};
  }

  const std::vector<Presets>& GetPresets() const { return _presets; }
  const PresetPtr& StartBot() const { return _startBot; }
  const PresetPtr& DebugPreset() const { return _debugPreset; }
  bool IsDebugEnabled() const { return _isDebugEnabled; }
  int LowLevelPresetEveryFights() const { return _lowLevelPresetEveryFights; }

  const std::vector<engine::Ref<BaseBot>>& Bots() const { return _bots; }
  engine::Ref<BaseBot> CurrentBot() const;
  int BotLevels() const { return static_cast<int>(_presets.size()); }
  // Clamped to the ladder when read; the stored value itself is left as it is.
  int BotLevel();
  void SetBotLevel(int value);

  void OnLevelLoaded(LevelInfo& level);
  void OnGameStarted();
  void OnGameStopped(StopType type);

 private:
  void FindBots();
  void Subscribe();
  void Initialize();
  PresetPtr SelectPreset();
  PresetPtr SelectRandom(const Presets& level) const;
  bool IsLowLevelFight();
  int GetPrevLevel(int level) const;
  int ClampLevel(int level) const;
  void Win();
  void Lose();
  // Counts the match under `counterKey`; past the level's threshold, moves the level.
  void CountResult(const char* counterKey, int Presets::*threshold, int levelStep);
  void ResetCounters();

  int FightsPassed() const { return ReadPref(FIGHTS_PASSED_PREFS); }
  void SetFightsPassed(int value) { WritePref(FIGHTS_PASSED_PREFS, value); }
  int ReadPref(const char* key) const;
  void WritePref(const char* key, int value);

  std::vector<Presets> _presets;
  PresetPtr _startBot;
  bool _isDebugEnabled = false;
  bool _calculationDebug = false;
  PresetPtr _debugPreset;
  int _lowLevelPresetEveryFights = DEFAULT_LOW_LEVEL_PRESET_EVERY_FIGHTS;
  engine::Ref<ILevelLoader> _levelController;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<engine::Prefs> _prefs;
  std::vector<engine::Ref<BaseBot>> _bots;
  int _currentBotLevel = 0;
  engine::Subscription _levelChanged;
  engine::Subscription _gameStarted;
  engine::Subscription _gameStopped;
};
