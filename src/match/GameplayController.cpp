/*
 * Runs a match from UI events: a start event leads through a delay to GameStarted, and a win, loss
 * or break leads through SaveEvents and StopGame to GameStopped. Progress lives in the
 * preferences, so the stage, try and level counters are read from there when needed; only the
 * absolute level number is cached. Stopping needs a fixed order, because the result must be stored
 * before a win moves the counters. Missing services are warned about once at injection and then
 * tolerated by null checks.
 */
#include "match/GameplayController.h"

#include "match/AdPlacements.h"
#include "match/AnalyticEvents.h"

#include "battle/FighterGroupsSystem.h"
#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "match/ForcesBalance.h"
#include "match/LevelInfo.h"

using Quarnel::SkinSystem::SkinType;

namespace {
constexpr const char* BANNER_PLACEMENT = AdPlacements::GAME_LAUNCH;
constexpr const char* GAME_ENDED_CONSTRAINT = "game_ended";
}  // namespace

// Only the two settings are copied. The match state is built anew by its default initializer, so
// it refers to this controller and not to the source.
GameplayController::GameplayController(const GameplayController& other)
    : ComponentT(other), ILevelProgress(other), _isTutorial(other._isTutorial), _startDelay(other._startDelay) {}

void GameplayController::Inject(engine::Container& container) {
  _levelSystem = container.Resolve<ILevelCatalogue>();
  _rateUs = container.Resolve<IRateUs>();
  _dispatcher = container.Resolve<EventUIDispatcher>();
  _levelController = container.Resolve<ILevelLoader>();
  _advertisement = container.Resolve<IAdvertisement>();
  _skinSystem = container.Resolve<ISkinService>();
  _forcesBalance = container.Resolve<ForcesBalance>();
  _analytics = container.Resolve<IAnalytics>();
  _prefs = container.Resolve<engine::Prefs>();
  WarnAboutMissingServices();
}

void GameplayController::WarnAboutMissingServices() const {
  auto warn = [this](bool present, const char* name) {
    if (!present) engine::Log::Warning(TypeName(), fmt::format("No {0} in the container", name));
  };
  warn(static_cast<bool>(_levelSystem), "ILevelCatalogue");
  warn(static_cast<bool>(_rateUs), "IRateUs");
  warn(static_cast<bool>(_dispatcher), "EventUIDispatcher");
  warn(static_cast<bool>(_levelController), "ILevelLoader");
  warn(static_cast<bool>(_advertisement), "IAdvertisement");
  warn(static_cast<bool>(_skinSystem), "ISkinService");
  warn(static_cast<bool>(_forcesBalance), "ForcesBalance");
  warn(static_cast<bool>(_analytics), "IAnalytics");
  warn(static_cast<bool>(_prefs), "Prefs");
}

// Needs Inject to have run, since without preferences the number stays at 1. Later changes go
// through SetAbsoluteLevelNum, which keeps this cached value in step.
void GameplayController::Awake() { _absoluteLevelNum = ReadPref(ABSOLUTE_LEVEL_NUM_PREFS, 1); }

void GameplayController::Start() { StartCoroutine(StartRoutine()); }

void GameplayController::BindTo(engine::Container& container) {
  container.Bind<GameplayController>(*this);
  container.Bind<IMatchState>(_matchState);
}

engine::Routine GameplayController::StartRoutine() {
  // Registered before the wait, so events raised while the first level is still loading find their
  // handlers.
  RegisterUIHandlers();
  co_await engine::WaitUntil([this] { return _levelController && _levelController->HasLoadedFirstLevel(); });
  if (_advertisement) _advertisement->ShowBanner(BANNER_PLACEMENT);
}

void GameplayController::RegisterUIHandlers() {
  if (!_dispatcher) return;
  // The hub keeps its handlers for ever; a handle keeps them from reaching a destroyed controller.
  engine::Ref<GameplayController> self(this);
  // Wraps a member function in a handler that does nothing once the controller is gone.
  auto bind = [self](void (GameplayController::*method)()) {
    return [self, method] {
      if (self) (self.Get()->*method)();
    };
  };
  _dispatcher->AddHandler("Started", bind(&GameplayController::StartGame));
  _dispatcher->AddHandler("Win", bind(&GameplayController::StopWithWin));
  _dispatcher->AddHandler("Lose", bind(&GameplayController::StopWithLose));
  _dispatcher->AddHandler("Break", bind(&GameplayController::StopWithBreak));
  _dispatcher->AddHandler("ToMenu", bind(&GameplayController::ReloadLevel));
  _dispatcher->AddHandler("SkinChanged", bind(&GameplayController::ReloadLevel));
}

void GameplayController::StartGame() {
  // Groups left from earlier play are cleared before the delay, not after it, so anything formed
  // during the delay stays.
  FighterGroupsSystem::Of(*scene()).Clear();
  StartCoroutine(DelayedStart());
}

// The try counter moves last, so the start event reports the try being played. With 1 stored,
// "level_start" sends 1, the counter becomes 2, and LevelFinishParams subtracts one to report 1
// again.
engine::Routine GameplayController::DelayedStart() {
  co_await engine::WaitForSeconds(_startDelay);
  GamePreStarted.Invoke();
  SendAnalyticsEvent(AnalyticEvents::LEVEL_START, LevelStartParams());
  FlushAnalytics();
  // Taken after the delay, so the reported duration leaves the delay out.
  _startLevelTimestamp = time().time;
  // Set before the level starts and GameStarted fires, so code called from either sees a running
  // match.
  _isGameStared = true;
  if (auto level = CurrentLevel()) level->StartGame(CurrentStage());
  else engine::Log::Error(TypeName(), "No level to start");
  GameStarted.Invoke();
  SetAbsoluteTryNum(AbsoluteTryNum() + 1);
}

// Must run before StopGame: a win advances the stage and local level, and the finish event would
// otherwise name the next stage instead of the one just played.
void GameplayController::SaveEvents(const std::string& result) {
  _result = result;
  // For example, 12.5 seconds become 12 and 13.5 become 14.
  _duration = engine::mathf::RoundToInt(time().time - _startLevelTimestamp);  // halves go to even
  _levelName = LevelName();
  _levelNumber = LocalLevelNum();
  _zones = _forcesBalance ? _forcesBalance->Zones() : 0;
  _units = _forcesBalance ? static_cast<int>(_forcesBalance->GetPlayerFullAmount(PlayerType::First)) : 0;
}

// Sends no "level_finish" itself: the stored values wait for a SendAnalytic call that brings the
// reward. The loss handler works the same way.
void GameplayController::StopWithWin() {
  SaveEvents("win");
  StopGame(StopType::Win);
  ReportGameEnded();
  FlushAnalytics();
}

void GameplayController::StopWithLose() {
  SaveEvents("lose");
  StopGame(StopType::Lose);
  ReportGameEnded();
  FlushAnalytics();
}

void GameplayController::StopWithBreak() {
  SaveEvents("leave");
  // A break has no reward to wait for, so its finish event goes out here with 0, after SaveEvents
  // has filled the values it reads.
  SendAnalytic(0);
  StopGame(StopType::Break);
  FlushAnalytics();
}

void GameplayController::ReportGameEnded() {
  if (_rateUs) _rateUs->HandleConstraint(GAME_ENDED_CONSTRAINT, 1);
}

void GameplayController::StopGame(StopType type) {
  // Cleared before the event, so outside the tutorial its listeners already see the match as over.
  _isGameStared = false;
  // Listeners run before the counters move and still read the stage that was just played.
  GameStopped.Invoke(type);
  switch (type) {
    case StopType::Break:
      // The stage counter is untouched, so the same stage is played again.
      if (_levelSystem) _levelSystem->LoadLast();
      return;
    case StopType::Lose:
      return;
    case StopType::Win:
      AdvanceAfterWin();
      return;
  }
}

// Each won stage adds one to all three counters; the catalogue moves on only after a level's last
// stage. With three stages, winning at stage 1 stores 2 and returns, while winning at stage 2
// gives 3, which resets the stage to 0 and takes the next level.
void GameplayController::AdvanceAfterWin() {
  SetCurrentStage(CurrentStage() + 1);
  SetAbsoluteLevelNum(AbsoluteLevelNum() + 1);
  SetLocalLevelNum(LocalLevelNum() + 1);
  // The level just won is still the current one here, so its own stage count decides whether it is
  // finished.
  auto level = CurrentLevel();
  if (!level) {
    engine::Log::Error(TypeName(), "No level to count the stages of");
    return;
  }
  if (CurrentStage() < static_cast<int>(level->Stages().size())) return;
  SetCurrentStage(0);
  if (!_levelSystem) return;
  _levelSystem->IncreaseLevelNum();
  // Index 0 right after an increase means a new round, so the local number restarts at 1,
  // replacing the increment made above.
  if (_levelSystem->RawLevelNum() == 0) SetLocalLevelNum(1);  // the catalogue wrapped
}

// Leaves the counters alone, so the rebuilt level opens at the saved stage.
void GameplayController::ReloadLevel() {
  if (_levelSystem) _levelSystem->LoadLast();
}

void GameplayController::SendAnalytic(int reward) {
  SendAnalyticsEvent(AnalyticEvents::LEVEL_FINISH, LevelFinishParams(reward));
  FlushAnalytics();
}

void GameplayController::FlushAnalytics() {
  if (_analytics) _analytics->SendBufferForce();
}

void GameplayController::SendAnalyticsEvent(const std::string& eventName, const AnalyticsParams& args) {
  if (_analytics) _analytics->Send(eventName, args);
}

AnalyticsParams GameplayController::LevelStartParams() const {
  AnalyticsParams args = {
      {"level_count", AbsoluteTryNum()},
      {"level_number", LocalLevelNum()},
      {"level_name", LevelName()},
      {"level_loop", LoopNum()},
      {"location_number", LocationNumber()},
  };
  AppendSkinParams(args);
  return args;
}

AnalyticsParams GameplayController::LevelFinishParams(int reward) const {
  AnalyticsParams args = {
      {"result", _result},
      {"time", _duration},
      {"level_count", AbsoluteTryNum() - 1},
      {"level_number", _levelNumber},
      {"level_name", _levelName},
      {"level_loop", LoopNum()},
      {"reward_soft", reward},
      {"zones", _zones},
      {"units", _units},
      {"location_number", LocationNumber()},
  };
  AppendSkinParams(args);
  return args;
}

// The three keys are added even without a skin or a skin service; the value is then empty, which
// keeps the event's set of keys constant.
void GameplayController::AppendSkinParams(AnalyticsParams& args) const {
  auto skinId = [this](SkinType type) -> AnalyticsValue {
    auto id = _skinSystem ? _skinSystem->FirstCurrentSkinId(type) : std::nullopt;
    if (!id) return std::monostate{};
    return *id;
  };
  args.emplace_back("skin_building", skinId(SkinType::Building));
  args.emplace_back("skin_fighter", skinId(SkinType::Fighter));
  args.emplace_back("skin_color", skinId(SkinType::Color));
}

engine::Ref<LevelInfo> GameplayController::CurrentLevel() const {
  return _levelController ? _levelController->CurrentLevel() : engine::Ref<LevelInfo>();
}

// Joins the object's name and the zero-based stage: a level "Forest" at its first stage gives
// "Forest_0". Without a level the name part is empty.
std::string GameplayController::LevelName() const {
  auto level = CurrentLevel();
  std::string name = level ? level->gameObject().name() : std::string();
  return fmt::format("{0}_{1}", name, CurrentStage());
}

int GameplayController::LoopNum() const { return _levelSystem ? _levelSystem->LoopNum() : 1; }

// One-based for reports: catalogue index 0 is location 1, as is a missing catalogue.
int GameplayController::LocationNumber() const { return (_levelSystem ? _levelSystem->RawLevelNum() : 0) + 1; }

// The cached number changes even when storing fails, so this session goes on with the new value.
void GameplayController::SetAbsoluteLevelNum(int value) {
  WritePref(ABSOLUTE_LEVEL_NUM_PREFS, value);
  _absoluteLevelNum = value;
}

int GameplayController::CurrentStage() const { return ReadPref(CURRENT_STAGE_PREFS, 0); }

void GameplayController::SetCurrentStage(int value) { WritePref(CURRENT_STAGE_PREFS, value); }

int GameplayController::AbsoluteTryNum() const { return ReadPref(ABSOLUTE_TRY_NUM_PREFS, 1); }

void GameplayController::SetAbsoluteTryNum(int value) { WritePref(ABSOLUTE_TRY_NUM_PREFS, value); }

int GameplayController::LocalLevelNum() const { return ReadPref(LOCAL_LEVEL_NUM_PREFS, 1); }

void GameplayController::SetLocalLevelNum(int value) { WritePref(LOCAL_LEVEL_NUM_PREFS, value); }

// Without preferences every read gives the default and writes are dropped, so the stage stays 0
// and the try number 1.
int GameplayController::ReadPref(const char* key, int defaultValue) const {
  return _prefs ? _prefs->GetInt(key, defaultValue) : defaultValue;
}

void GameplayController::WritePref(const char* key, int value) {
  if (!_prefs) return;
  // A failed write is only logged; the next read asks the store again.
  if (!_prefs->SetInt(key, value))
    engine::Log::Error(TypeName(), fmt::format("Could not store {0} = {1}", key, value));
}
