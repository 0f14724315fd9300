/*
 * Drives a bot side with one long-lived coroutine that turns the battle into a decision and the
 * decision into send commands. Each round snapshots the buildings and moving groups, lets the
 * planner logic calculate on the main thread or in worker slices, then passes the result to
 * Execute. A move runs as a coroutine of its own, so the loop can plan again while earlier sends
 * are still going out. Level queries are cached between rounds and dropped by Initialize and
 * SetBuildings. Initialize starts the loop.
 */
#include "bot/BotV3.h"

#include <algorithm>
#include <chrono>

#include "battle/Building.h"
#include "battle/FighterGroupsSystem.h"
#include "battle/SendCommandQueue.h"
#include "bot/BattleSnapshot.h"
#include "bot/BotV3Debugger.h"
#include "bot/SliceBudget.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/WorkerPool.h"

namespace Quarnel::Bot::V3 {

BotV3::BotV3() : _decisionRoutine(std::make_unique<Extensions::AsyncFunc>(*this, [this] { return MakeDecision(); })) {
  _logic.Initialize(_owner);
}

// The routine's lambda captures this, so the copy builds its own instead of sharing one that would
// run the other bot. Buildings, random state, cached queries, statistics and observer are not
// carried over, and the copy decides nothing until Initialize.
BotV3::BotV3(const BotV3& other)
    : ComponentT(other),
      _owner(other._owner),
      _sendingDelay(other._sendingDelay),
      _startCalculationDelay(other._startCalculationDelay),
      _decisionRoutine(std::make_unique<Extensions::AsyncFunc>(*this, [this] { return MakeDecision(); })),
      _logic(other._logic),
      _preset(other._preset),
      _isCalculationDebugEnabled(other._isCalculationDebugEnabled) {}

BotV3::~BotV3() = default;

void BotV3::Inject(engine::Container& container) {
  _settings = container.Resolve<BotSettings>();
  _commands = container.Resolve<SendCommandQueue>();
  // Without a queue the loop still calculates, but MoveRoutine skips each source.
  if (!_commands) engine::Log::Warning(TypeName(), "No SendCommandQueue in the container: the bot sends nothing");
}

void BotV3::Awake() {
  _debugger = GetComponent<BotV3Debugger>();
  if (_debugger) _debugger->Initialize(_isCalculationDebugEnabled);
}

void BotV3::SetIsCalculationDebugEnabled(bool enabled) {
  _isCalculationDebugEnabled = enabled;
  if (_debugger) _debugger->Initialize(enabled);
}

// A debugger on the same object wins over the observer that was set; with neither the result is
// null.
CalculationObserver* BotV3::Observer() const {
  return _debugger ? static_cast<CalculationObserver*>(_debugger.Get()) : _observer.get();
}

std::string BotV3::PresetName() const {
  return _preset && !_preset->Name().empty() ? _preset->Name() : UNKNOWN_PRESET_NAME;
}

// A refused preset leaves the earlier one in force, here and in the logic.
void BotV3::SetPreset(const BasePreset& preset) {
  const auto* v3 = dynamic_cast<const BotPresetV3*>(&preset);
  if (!v3) {
    engine::Log::Error(TypeName(), fmt::format("invalid cast: preset '{0}' is not a BotPresetV3", preset.Name()));
    return;
  }
  _preset = *v3;
  _logic.SetPreset(*v3);
}

void BotV3::Initialize() {
  // The old loop may still be running, or idling after a failure, so it is ended before the random
  // stream and the flags are reset under it.
  _decisionRoutine->Stop();
  // A fresh sequence per match, of this bot's own: its draws never move anyone else's.
  uint64_t seed = _settings ? _settings->Seed() : 0;
  // The counter is raised before it is mixed in, so the first match uses 1.
  _random.InitState(engine::Random::MixSeed(seed, static_cast<uint64_t>(_owner), ++_matches));
  _hasFailed = false;
  _queries.reset();  // growth on capture may have changed since the last match
  _decisionRoutine->Start();
}

void BotV3::SetBuildings(Buildings buildings) {
  _buildings = std::move(buildings);
  _queries.reset();
  _logic.Initialize(_owner);
  if (_debugger) _debugger->Initialize(_isCalculationDebugEnabled);
}

void BotV3::Stop() {
  _decisionRoutine->Stop();
  // Sends run outside the decision routine, so stopping that routine alone would let them go on.
  StopAllCoroutines();
}

void BotV3::SetOwner(PlayerType owner) {
  _owner = owner;
  _logic.Initialize(owner);
}

// Ids are read against the current array here, while the loop passes the copy its snapshot was
// made from.
void BotV3::ExecuteDecision(const Decision& decision) { Execute(decision, _buildings); }

void BotV3::Move(Buildings sources, engine::Ref<Building> target) {
  StartCoroutine(MoveRoutine(std::move(sources), std::move(target)));
}

// ---- the decision loop

engine::Routine BotV3::MakeDecision() {
  if (_startCalculationDelay > 0) co_await engine::WaitForSeconds(_startCalculationDelay);
  // Stamped before the first round too, so the first calculation also waits the full interval
  // after the start delay.
  _lastCalculationTimestamp = Now();
  for (;;) {
    co_await engine::WaitUntil([this] { return IsReadyForNextDecision(); });
    co_await engine::WaitForSeconds(_random.Range(0.f, MAX_DECISION_PAUSE));
    // Stamped after the random pause, so the interval runs from one calculation's start. With an
    // interval of 2 s and a start at 10 s, the bot is ready at 12 s; a pause of 1.5 s puts the
    // next start at 13.5 s. A calculation that outlasts the interval leaves only the pause to
    // wait.
    _lastCalculationTimestamp = Now();
    // Decisions name buildings by index: read them against the array they were made on.
    Buildings buildings = _buildings;
    CalculationResult result;
    if (_isCalculationDebugEnabled)
      result = _logic.CalculateNow(Snapshot(buildings), Queries(), _random, Observer());
    else
      co_await CalculateOnWorker(buildings, result);
    if (!result.IsSuccess) {
      Fail(result.Error);
      // Idle rather than end: a loop that ends on its own leaves AsyncFunc unable to
      // hold the handle of the next Start, which Initialize must be able to stop.
      co_await engine::WaitWhile([] { return true; });
      co_return;
    }
    Execute(result.Result, buildings);
  }
}

// Both references point into the frame of MakeDecision, which stays alive because it awaits this
// routine.
engine::Routine BotV3::CalculateOnWorker(const Buildings& buildings, CalculationResult& result) {
  // Only this routine owns the calculation: once it is stopped, the task's next slice
  // finds nothing to do and ends, so a pool without threads spends no frame on it.
  std::shared_ptr<PlannerCalculation> calculation = _logic.BeginCalculation(Snapshot(buildings), Queries());
  // Written by the task, read here only after it is done.
  auto milliseconds = std::make_shared<double>(0);
  std::weak_ptr<PlannerCalculation> work = calculation;
  engine::TaskHandle task = scene()->workers().SubmitSliced([work, milliseconds, budget = SliceBudget()]() mutable {
    // Locking for the length of a slice keeps the calculation alive even if the routine is stopped
    // halfway through it.
    std::shared_ptr<PlannerCalculation> live = work.lock();
    if (!live) return true;
    auto start = std::chrono::steady_clock::now();
    bool done = live->RunSlice(budget.Commands());
    double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    *milliseconds += took;
    // The budget outlives the slice inside the mutable lambda, so the time measured here can shape
    // the command count of the next one.
    budget.Took(took);
    return done;
  });
  float started = Now();
  co_await engine::WaitUntil([this, &task] { return IsFinished(task); });
  // The random draw happens here on the main thread, so worker timing never touches the bot's
  // stream.
  result = _logic.FinishCalculation(*calculation, _random);
  Record(Now() - started, *milliseconds);
}

// Called before the result is checked, so failed calculations count as well; those run in debug
// mode do not.
void BotV3::Record(float gameSeconds, double milliseconds) {
  ++_stats.Decisions;
  _stats.TotalGameSeconds += gameSeconds;
  _stats.MaxGameSeconds = std::max(_stats.MaxGameSeconds, gameSeconds);
  _stats.TotalMilliseconds += milliseconds;
  _stats.MaxMilliseconds = std::max(_stats.MaxMilliseconds, milliseconds);
}

void BotV3::Fail(const std::string& error) {
  _hasFailed = true;
  engine::Log::Error(TypeName(), fmt::format("{0}: calculation failed, idle until restarted: {1}",
                                             PlayerTypeName(_owner), error));
}

bool BotV3::IsReadyForNextDecision() const {
  return Now() - _lastCalculationTimestamp >= _logic.Preset().WaitTimeBetweenDecisions();
}

bool BotV3::IsFinished(const engine::TaskHandle& task) const {
  if (!task.IsValid()) return true;  // nothing will ever finish it; the result reports the failure
  // Blocking here makes the frame in which the result arrives independent of thread speed, which a
  // repeatable match needs.
  if (_settings && _settings->Deterministic()) task.Wait();
  return task.IsDone();
}

State BotV3::Snapshot(const Buildings& buildings) const {
  return BattleSnapshot::GenerateStartState(buildings, FighterGroupsSystem::Of(*scene()).GetActiveGroups(), Now());
}

// Captured on first use and shared by later rounds until a reset.
std::shared_ptr<const LevelQueries> BotV3::Queries() {
  if (!_queries) _queries = BattleSnapshot::CaptureQueries(_buildings);
  return _queries;
}

float BotV3::Now() const { return scene() ? time().time : 0.f; }

// ---- carrying a decision out

void BotV3::Execute(const Decision& decision, const Buildings& buildings) {
  // Any other decision type ends here without an effect.
  if (decision.Type != DecisionType::Move) return;
  auto building = [&buildings](int id) {
    // With 5 buildings the ids 0 to 4 are known; -1 or 5 gives an empty reference, which stays in
    // the list and is left to the queue's check.
    bool known = id >= 0 && static_cast<size_t>(id) < buildings.size();
    return known ? buildings[static_cast<size_t>(id)] : engine::Ref<Building>();
  };
  Buildings sources;
  sources.reserve(decision.Objects.size());
  for (int id : decision.Objects) sources.push_back(building(id));
  Move(std::move(sources), building(decision.Subject));
}

// Sources and target are taken by value because the coroutine outlives the call that started it.
engine::Routine BotV3::MoveRoutine(Buildings sources, engine::Ref<Building> target) {
  for (const engine::Ref<Building>& source : sources) {
    // Checked when the source's turn comes: pauses give time for captures.
    SendCommand command{_owner, {source}, target};
    if (!_commands || _commands->Check(command) != SendRefusal::None) continue;
    _commands->Submit(std::move(command));
    // Reached only after a submitted send, the last one included. Moves running at the same time
    // draw from the same stream as the decision loop.
    co_await engine::WaitForSeconds(_random.Range(_sendingDelay.X, _sendingDelay.Y));
  }
}

}  // namespace Quarnel::Bot::V3
