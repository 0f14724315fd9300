#pragma once
// The level catalogue and the player's place in it: the catalogue index of the level to
// play and the player-facing level count, both persisted. Decides what follows the last
// level and announces the level to build (LevelLoaded); building it is level loading's job.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Prefs.h"
#include "engine/TextLabel.h"
#include "extensions/DebugMarked.h"
#include "extensions/Singleton.h"
#include "match/Level.h"
#include "match/LevelSystemCatalogue.h"

class LevelSystem : public engine::ComponentT<LevelSystem, Quarnel::Extensions::Singleton<LevelSystem>>,
                    public Quarnel::DebugTool::DebugMarked<LevelSystem> {
 public:
  // What follows the last catalogue entry.
  enum class LevelRepeatingType : int32_t { Restart = 0, Last = 1, Random = 2 };
  // What the level count does when the catalogue wraps.
  enum class LevelNumRepeatingType : int32_t { Restart = 0, Count = 1 };

  // The editor-set fields, read from the level list (content/levels/levels.json).
  struct Settings {
    bool IsDebugEnabled = false;
    Level DebugLevel;
    LevelRepeatingType LevelRepeating = LevelRepeatingType::Restart;
    LevelNumRepeatingType LevelNumRepeating = LevelNumRepeatingType::Count;
    std::vector<Level> Levels;
    int RepeatLast = 10;
  };

  static constexpr const char* SAVED_LEVEL_RAW_NUM_PREFIX = "saved_level_raw";
  static constexpr const char* SAVED_LEVEL_NUM_PREFIX = "saved_level_num";

  LevelSystem() { SetHooks(0); }
  explicit LevelSystem(Settings settings);
  LevelSystem(const LevelSystem& other);

  engine::Event<const Level&> LevelLoaded;
  engine::Event<> LevelNumChanged;

  // Scene configuration, before the component wakes.
  void Setup(Settings settings) { _settings = std::move(settings); }
  void SetLevelDebugText(engine::Ref<engine::TextLabel> label) { _levelDebugText = std::move(label); }

  void Inject(engine::Container& container) override;
  void Awake() override;
  // Binds this catalogue under its own type and under ILevelCatalogue.
  void BindTo(engine::Container& container);

  int LevelNum() const { return _levelNum; }
  std::string LevelNumPretty() const { return std::to_string(_levelNum + 1); }
  int RawLevelNum() const { return _rawLevelNum; }
  int LoopNum() const;
  const Level& Current() const;
  // What would follow; in Random mode every call draws anew.
  Level Next() const;
  const std::vector<Level>& Levels() const { return _settings.Levels; }

  void IncreaseLevelNum();
  void LoadLast() { Load(_rawLevelNum); }
  void ReloadCurrent() { Load(_rawLevelNum); }
  void ReloadCurrentFromBeginStage() { Load(_rawLevelNum); }
  void LoadNext();
  void LoadPrev();
  // An index outside the catalogue loads the first level.
  void Load(int n);
  // The developer switch: every load builds the debug level. Refused (logged) while
  // the level list names no debug level.
  void SetDebugEnabled(bool enabled);
  bool IsDebugEnabled() const { return _settings.IsDebugEnabled; }

  // The developer panel's controls.
  static DebugMarkList MarkedMembers() {
    return {DebugMark::Method(DT_MEMBER(LoadNext), DTButton("Next Level")),
            DebugMark::Method(DT_MEMBER(LoadPrev), DTButton("Prev Level")),
            DebugMark::Method(DT_MEMBER(ReloadCurrent), DTButton("Reload")),
            DebugMark::Property(DT_MEMBER(SetDebugEnabled), &LevelSystem::IsDebugEnabled,
                                DTToggle("Always the debug level", false, false))};
  }

  // The index that follows the end of the catalogue, by the repeating mode.
  int GetLevelNumByRepeatingType(int next) const;

 private:
  int Count() const { return static_cast<int>(_settings.Levels.size()); }
  void ClampRepeatLast();
  void LoadSavedState();
  void Advance();
  void CreateLevel(int n);
  void Save();

  Settings _settings;
  engine::Ref<engine::TextLabel> _levelDebugText;
  engine::Ref<engine::Prefs> _prefs;
  int _levelNum = 0;
  int _rawLevelNum = 0;
  Level _none;  // what an empty catalogue answers
  LevelSystemCatalogue _catalogue{*this};
};
