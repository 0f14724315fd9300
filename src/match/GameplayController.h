#pragma once
// Owns the life of one match (one stage of one level): starts it when the screens say
// so, announces start and end, and on the end moves the persisted progress counters.
// Who won is decided elsewhere: the end-of-match watcher raises "Win" and "Lose", the
// screens raise "Break", and this controller reacts.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Prefs.h"
#include "match/AnalyticsParams.h"
#include "match/GameplayMatchState.h"
#include "match/IAdvertisement.h"
#include "match/IAnalytics.h"
#include "match/ILevelCatalogue.h"
#include "match/ILevelLoader.h"
#include "match/ILevelProgress.h"
#include "match/IRateUs.h"
#include "match/ISkinService.h"
#include "match/StopType.h"

class EventUIDispatcher;
class ForcesBalance;
class LevelInfo;

class GameplayController : public engine::ComponentT<GameplayController>, public ILevelProgress {
 public:
  static constexpr const char* ABSOLUTE_TRY_NUM_PREFS = "absolute-try-num";
  static constexpr const char* ABSOLUTE_LEVEL_NUM_PREFS = "absolute-level-num";
  static constexpr const char* LOCAL_LEVEL_NUM_PREFS = "local_level_num";
  static constexpr const char* CURRENT_STAGE_PREFS = "current_stage";
  static constexpr float DEFAULT_START_DELAY = 0.5f;

  GameplayController() = default;
  GameplayController(const GameplayController& other);

  engine::Event<> GameStarted;
  engine::Event<> GamePreStarted;
  engine::Event<StopType> GameStopped;

  // Scene configuration.
  void SetIsTutorial(bool isTutorial) { _isTutorial = isTutorial; }
  void SetStartDelay(float seconds) { _startDelay = seconds; }
  float StartDelay() const { return _startDelay; }

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;

  // Binds this controller under its own type and its match state under IMatchState.
  void BindTo(engine::Container& container);
  const IMatchState& MatchState() const { return _matchState; }

  // True while a match runs, and always in the tutorial scene.
  bool IsGameStarted() const { return _isGameStared || _isTutorial; }
  bool IsTutorial() const { return _isTutorial; }
  int AbsoluteLevelNum() const override { return _absoluteLevelNum; }
  void SetAbsoluteLevelNum(int value);
  int CurrentStage() const;
  void SetCurrentStage(int value);

  // UI event handlers.
  void StartGame();
  void StopWithWin();
  void StopWithLose();
  void StopWithBreak();
  void ReloadLevel();
  // "level_finish" from the values stored when the match stopped.
  void SendAnalytic(int reward);

 private:
  engine::Routine StartRoutine();
  engine::Routine DelayedStart();
  void RegisterUIHandlers();
  void SaveEvents(const std::string& result);
  void StopGame(StopType type);
  void AdvanceAfterWin();
  void ReportGameEnded();
  void FlushAnalytics();
  void SendAnalyticsEvent(const std::string& eventName, const AnalyticsParams& args);
  AnalyticsParams LevelStartParams() const;
  AnalyticsParams LevelFinishParams(int reward) const;
  void AppendSkinParams(AnalyticsParams& args) const;
  void WarnAboutMissingServices() const;

  int AbsoluteTryNum() const;
  void SetAbsoluteTryNum(int value);
  int LocalLevelNum() const;
  void SetLocalLevelNum(int value);
  int ReadPref(const char* key, int defaultValue) const;
  void WritePref(const char* key, int value);

  engine::Ref<LevelInfo> CurrentLevel() const;
  std::string LevelName() const;
  int LoopNum() const;
  int LocationNumber() const;

  bool _isTutorial = false;
  float _startDelay = DEFAULT_START_DELAY;
  engine::Ref<ILevelCatalogue> _levelSystem;
  engine::Ref<IRateUs> _rateUs;
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Ref<ILevelLoader> _levelController;
  engine::Ref<IAdvertisement> _advertisement;
  engine::Ref<ISkinService> _skinSystem;
  engine::Ref<ForcesBalance> _forcesBalance;
  engine::Ref<IAnalytics> _analytics;
  engine::Ref<engine::Prefs> _prefs;
  float _startLevelTimestamp = 0;
  bool _isGameStared = false;
  int _absoluteLevelNum = 1;
  std::string _result;
  int _duration = 0;
  int _levelNumber = 0;
  std::string _levelName;
  int _zones = 0;
  int _units = 0;
  GameplayMatchState _matchState{*this};
};
