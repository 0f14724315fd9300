/*
 * Watches a running world and turns each match into a Replay given to the sink. Event handlers
 * move a phase from Idle through Starting and Recording to Ended, while BeforeStep, to be called
 * ahead of each world step, does the work that belongs on a frame boundary: capturing the start
 * and completing the finished match. Finish closes whatever is open when no further step will
 * come. A match that cannot be replayed is dropped with a warning.
 */
#include "game/ReplayRecorder.h"

#include "economy/OfflineEarning.h"

#include <fmt/format.h>

#include "battle/Building.h"
#include "battle/SendCommandQueue.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/ContentHash.h"
#include "game/GameWorld.h"
#include "game/MatchReport.h"
#include "match/ForcesBalance.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"
#include "match/LevelSystem.h"

namespace {

constexpr const char* SOURCE = "ReplayRecorder";

// Position of the building in the level's list, which is how a replay names it, or -1 if it is not
// there.
int IndexOf(const std::vector<engine::Ref<Building>>& buildings, const engine::Ref<Building>& building) {
  for (size_t i = 0; i < buildings.size(); ++i)
    if (buildings[i] == building) return static_cast<int>(i);
  return -1;
}

}  // namespace

ReplayRecorder::ReplayRecorder(GameWorld& world, float step, Sink sink)
    : _world(world), _step(step), _sink(std::move(sink)), _contentHash(ContentHash::Of(world.ContentDir())) {
  // The content hash is taken once, at construction, and copied into each replay. The saved level
  // generators stay empty until a level has been destroyed, which tells the player to rely on the
  // seed.
  _channel = world.Channel().Subscribe([this](const std::string& name) { OnUIEvent(name); });
  _stopped = world.Gameplay().GameStopped.Subscribe([this](StopType type) { OnStopped(type); });
  // Raised just before the next level is built from its template, nothing drawn in between.
  _levelDestroyed = world.Levels().LevelDestroyed.Subscribe([this] { _levelRandom = _world.RandomStates(); });
  if (auto commands = world.GetContainer().Resolve<SendCommandQueue>())
    _applied = commands->Applied.Subscribe([this](const SendCommand& c) { OnApplied(c); });
}

ReplayRecorder::~ReplayRecorder() = default;

int ReplayRecorder::Frame() const { return _world.GetScene().time().frameCount; }

void ReplayRecorder::BeforeStep(float dt) {
  // A replay stores one step for all its frames, so a differing step ends the recording. The
  // comparison is exact.
  if (dt != _step && _phase != Phase::Idle) Drop(fmt::format("a step of {} s in a recording of {} s steps", dt, _step));
  // Completing waits for the next boundary so that the rest of the frame in which the match ended
  // is part of the report.
  if (_phase == Phase::Ended) Complete();
  if (_phase == Phase::Starting) BeginMatch();
}

// Falls through the phases in turn: a match still waiting to begin is begun, ended as "none" at
// the current frame and completed within this one call.
void ReplayRecorder::Finish() {
  if (_phase == Phase::Starting) BeginMatch();
  if (_phase == Phase::Recording) {
    _replay.EndFrame = Frame();
    _replay.Result = "none";
    _phase = Phase::Ended;
  }
  if (_phase == Phase::Ended) Complete();
}

void ReplayRecorder::OnUIEvent(const std::string& name) {
  // Ignored unless idle and before the game has started, so a repeated "Started" does not restart
  // a recording.
  if (name == "Started" && _phase == Phase::Idle && !_world.Gameplay().IsGameStarted()) _phase = Phase::Starting;
}

// At a frame boundary: nothing more of the frame that handled "Started" runs, so
// this is exactly where the replay will raise it.
void ReplayRecorder::BeginMatch() {
  auto level = _world.Levels().CurrentLevel();
  if (!level) return Drop("\"Started\" with no level built");
  // Starts from an empty replay, so no commands or prefs of the previous match remain.
  _replay = Replay{};
  _replay.ContentHash = _contentHash;
  _replay.Seed = _world.Seed();
  _replay.Step = _step;
  _replay.LevelName = level->gameObject().name();
  _replay.LevelTemplate = _world.ForcedLevel();
  _replay.LevelPosition = _world.Catalogue().RawLevelNum() + 1;
  _replay.Stage = _world.Gameplay().CurrentStage();
  CaptureStart();
  _report = std::make_unique<MatchReport>(_world);
  _phase = Phase::Recording;
}

void ReplayRecorder::CaptureStart() {
  engine::Prefs& prefs = _world.GetPrefs();
  for (const auto& key : prefs.Keys())
    // The launch stamp is the wall clock's, not the match's: a replay neither needs nor checks it.
    if (key == OfflineEarning::LAST_LAUNCH_PREFS) continue;
    else if (auto value = prefs.Get(key)) _replay.Prefs[key] = *value;
  _replay.Random = _world.RandomStates();
  _replay.LevelRandom = _levelRandom;
  _replay.StartFrame = Frame();
  for (const auto& building : _world.Levels().CurrentLevel()->Buildings())
    if (building)
      _replay.StartBuildings.push_back({building->Owner(), static_cast<int>(building->CurrentPopulation())});
}

void ReplayRecorder::OnApplied(const SendCommand& command) {
  if (_phase != Phase::Recording) return;
  auto level = _world.Levels().CurrentLevel();
  auto buildings = level ? level->Buildings() : std::vector<engine::Ref<Building>>{};
  ReplayCommand recorded{Frame(), command.Side, {}, IndexOf(buildings, command.Target)};
  for (const auto& source : command.Sources) recorded.From.push_back(IndexOf(buildings, source));
  // One index of -1 drops the whole match, since the player could not repeat that send. Later
  // sends are then ignored, the phase being Idle.
  for (int index : recorded.From)
    if (index < 0) return Drop("a send from a building outside the stage");
  if (recorded.To < 0) return Drop("a send to a building outside the stage");
  _replay.Commands.push_back(std::move(recorded));
}

void ReplayRecorder::OnStopped(StopType type) {
  // The match can stop before the boundary after "Started" is reached. The start is then captured
  // here; if that drops the match, the next check returns.
  if (_phase == Phase::Starting) BeginMatch();
  if (_phase != Phase::Recording) return;
  const ForcesBalance& forces = _world.Forces();
  _replay.EndFrame = Frame();
  switch (type) {
    case StopType::Win:
      _replay.Result = "win";
      // A win with a bot still alive was therefore raised from outside, and the player must raise
      // it as well. A loss is judged the same way by whether the first side is alive.
      _replay.Forced = forces.IsAnyBotAlive();  // the battle's watcher wins only with no bot left
      break;
    case StopType::Lose:
      _replay.Result = "lose";
      _replay.Forced = forces.IsFirstAlive();
      break;
    case StopType::Break:
      _replay.Result = "leave";
      _replay.Forced = true;
      break;
  }
  // For a forced end this decides whether the player also compares the final state line or the
  // summary alone.
  _replay.InFrame = _world.InFrame();
  _phase = Phase::Ended;
}

// Expects the report made by BeginMatch. The phase is Idle again before the sink runs, and without
// a sink the result just stays in the recorder until the next match.
void ReplayRecorder::Complete() {
  _replay.Summary = _report->Summary();
  _replay.State = _report->State();
  _report.reset();
  _phase = Phase::Idle;
  if (_sink) _sink(_replay);
}

// Abandons the match without calling the sink; the next "Started" can begin a new recording.
void ReplayRecorder::Drop(const std::string& why) {
  engine::Log::Warning(SOURCE, fmt::format("this match is not recorded: {}", why));
  _report.reset();
  _phase = Phase::Idle;
}
