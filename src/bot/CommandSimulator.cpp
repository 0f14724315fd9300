#include "bot/CommandSimulator.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "bot/BotUtility.h"
#include "bot/PlannerConstants.h"
#include "engine/FloatBits.h"

namespace Quarnel::Bot::V3 {

using engine::FloatBits;

namespace {
float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }

bool IsBuilding(int id, size_t count) { return id >= 0 && static_cast<size_t>(id) < count; }

const std::vector<LivePlan::Arrival> NO_ARRIVALS;

// What a tower's fire depends on.
bool ShootsAlike(const BuildingModel& a, const BuildingModel& b) {
  return a.Owner == b.Owner && FloatBits(a.AttackRate) == FloatBits(b.AttackRate) &&
         FloatBits(a.AttackRadius) == FloatBits(b.AttackRadius) && a.Position == b.Position;
}

void MarkOnce(int id, std::vector<uint8_t>& marked, std::vector<int>& ids) {
  if (marked[static_cast<size_t>(id)]) return;
  marked[static_cast<size_t>(id)] = 1;
  ids.push_back(id);
}
}  // namespace

CommandSimulator::CommandSimulator(const State& start, PlayerType owner, const BotPresetV3& preset,
                                   const LevelQueries& queries)
    : _owner(owner), _preset(preset), _queries(queries), _start(start), _commandTracks(queries) {
  ValidateStart();
  PrepareSchedule();
  _isActive.assign(start.Buildings().size(), 0);
  for (const BuildingModel& b : start.Buildings())
    if (b.AttackRate > 0) _towers.push_back(b.Id);
  _startForces = start.GetForces(owner);
  _startBuildingCount = static_cast<int>(start.GetMyBuildings(owner).size());
  PrepareFullPlan();
  size_t count = start.Buildings().size();
  _memo.Prepare(start.Groups().size() + count * count, _schedule.Times.size(),
                static_cast<int>(_preset.FightersInSegment()));
  if (_towers.empty() && !_preset.IsConsiderGroupToGroupIntersection())
    PrepareFixedPlan();
  else
    PrepareReference();
  if (!_towers.empty()) {
    _towerMemo.resize((start.Groups().size() + count * count) * _schedule.Times.size());
    _towerReach.resize(start.Groups().size() + count * count);
  }
  if (_hasFixedPlan && _fixedPlan.Dynamic.empty())
    _forecast = std::make_unique<SendForecast>(_start, _owner, _preset, _queries, _fixedPlan, _schedule,
                                               _commandTracks);
  else if (_hasReference && !_preset.IsConsiderGroupToGroupIntersection())
    PrepareTowerForecast();
  if (_hasReference && CommandComposer::IsPossible(_start, _reference, _preset.IsConsiderGroupToGroupIntersection(),
                                                   !_towers.empty()))
    _composer = std::make_unique<CommandComposer>(
        _start, _owner, _preset, _queries, _reference, _schedule, _memo,
        [this](const Command& c, SendRun& run) { PlayRecorded(c, run); });
}

// With towers but no contact, a send changes nothing on its way but itself, as long as
// the towers shoot as in the reference: then a command is scored from its parts, the
// live groups' part read from the reference.
void CommandSimulator::PrepareTowerForecast() {
  for (uint8_t followed : _reference.IsFollowed)
    if (!followed) return;  // a live group still drawing from a source a command may use
  _fixedPlan = LivePlan{};
  _fixedPlan.BuildingsAtEnd = _reference.End;
  for (const ReferenceRun::Step& step : _reference.Steps) _fixedPlan.Arrivals.push_back(step.Arrivals);
  for (size_t i = 0; i < _fullPlan.Dynamic.size(); ++i) {
    const SimulatedGroup& g = _fullPlan.Dynamic[i];
    _fixedPlan.Fixed.push_back({g.Index, g.Owner, g.Source, g.Target, g.CreationTimestamp, _reference.EndAmounts[i],
                                _reference.ReachStep[i]});
  }
  _forecast = std::make_unique<SendForecast>(
      _start, _owner, _preset, _queries, _fixedPlan, _schedule, _commandTracks,
      [this](const SimulatedGroup& g, size_t step) {
        if (IsOutOfTowersReach(g)) return g.Amount;
        return TowerLossesAsReference(g, _schedule.Step, step, &_reference.Steps[step].Buildings);
      });
}

void CommandSimulator::ValidateStart() const {
  if (_preset.FightersInSegment() < 1) throw std::invalid_argument("FightersInSegment must be at least 1");
  const std::vector<BuildingModel>& buildings = _start.Buildings();
  for (size_t i = 0; i < buildings.size(); ++i)
    if (buildings[i].Id != static_cast<int>(i))
      throw std::invalid_argument(fmt::format("Building {0} has Id {1}", i, buildings[i].Id));
  for (const GroupModel& g : _start.Groups())
    if (!IsBuilding(g.Source, buildings.size()) || !IsBuilding(g.Target, buildings.size()))
      throw std::out_of_range(fmt::format("Building not exist: a group runs from {0} to {1}", g.Source, g.Target));
}

void CommandSimulator::ValidateCommand(const Command& command) const {
  if (command.Type != DecisionType::Move) return;
  size_t count = _start.Buildings().size();
  bool known = IsBuilding(command.Subject.Id, count);
  for (const BuildingModel& source : command.Objects) known = known && IsBuilding(source.Id, count);
  if (!known) throw std::out_of_range("Building not exist: a command names an unknown building");
}

// The clocks advance by repeated addition, as the score loop runs them.
void CommandSimulator::PrepareSchedule() {
  float step = _preset.StepDuration();
  if (!(step > 0)) throw std::invalid_argument("StepDuration must be positive");
  _schedule.Step = step;
  float t = _start.Timestamp();
  for (float elapsed = 0; elapsed <= _preset.TraceDuration(); elapsed += step) {
    if (elapsed + step == elapsed) throw std::invalid_argument("StepDuration is too small for TraceDuration");
    t += step;
    _schedule.Elapsed.push_back(elapsed);
    _schedule.Times.push_back(t);
  }
  _schedule.EndTimestamp = t;
}

// Every live group is stepped; a building no group runs from or to only grows.
void CommandSimulator::PrepareFullPlan() {
  const std::vector<GroupModel>& live = _start.Groups();
  std::vector<uint8_t> touched(_start.Buildings().size(), 0);
  for (size_t i = 0; i < live.size(); ++i) {
    const GroupModel& g = live[i];
    _liveTracks.push_back(std::make_unique<PathTrack>(g.Path));
    _fullPlan.Dynamic.push_back({static_cast<int>(i), g.Owner, g.Speed, g.Amount, g.Target, g.Source,
                                 g.TargetAmount, g.LastBurstTimestamp, g.CreationTimestamp, g.SegmentLen,
                                 g.BurstDelay, g.AccumulatedLen(), g.MaxLen(), _liveTracks.back().get(),
                                 static_cast<int>(i)});
    for (int id : {g.Source, g.Target}) MarkOnce(id, touched, _fullPlan.DynamicBuildings);
  }
  _fullPlan.BuildingsAtEnd = _start.Buildings();
  for (float t : _schedule.Times)
    for (BuildingModel& b : _fullPlan.BuildingsAtEnd) SimulationRules::Grow(b, t, _schedule.Step);
}

// Without towers and contact, a group that draws nothing more from its source only
// walks and arrives: the same for every command.
void CommandSimulator::PrepareFixedPlan() {
  _fixedPlan.Arrivals.resize(_schedule.Times.size());
  std::vector<uint8_t> touched(_start.Buildings().size(), 0);
  for (const SimulatedGroup& g : _fullPlan.Dynamic) {
    if (!(g.TargetAmount > 0)) {
      PlayFixedGroup(g);
      continue;
    }
    _fixedPlan.Dynamic.push_back(g);
    for (int id : {g.Source, g.Target}) MarkOnce(id, touched, _fixedPlan.DynamicBuildings);
  }
  Reset(Command{}, _fullPlan, true);
  for (size_t i = 0; i < _schedule.Times.size(); ++i) Step();
  _fixedPlan.BuildingsAtEnd = _buildings;
  _hasFixedPlan = true;
}

// With towers or contact a command can change what the live groups do; the battle with
// no command is what each command's run compares itself with.
void CommandSimulator::PrepareReference() {
  for (const SimulatedGroup& g : _fullPlan.Dynamic) {
    _reference.Owners.push_back(g.Owner);
    _reference.IsFollowed.push_back(!(g.TargetAmount > 0));
  }
  Reset(Command{}, _fullPlan, true);
  for (size_t s = 0; s < _schedule.Times.size(); ++s) {
    ReferenceRun::Step step;
    step.Buildings = _buildings;
    step.Groups = _groups;
    for (const SimulatedGroup& g : _groups) step.Start.push_back(g.Amount);
    _recording = &step;
    Step();
    _recording = nullptr;
    _reference.Steps.push_back(std::move(step));
  }
  _reference.End = _buildings;
  for (const SimulatedGroup& g : _groups) _reference.EndAmounts.push_back(g.Amount);
  _reference.ReachStep.assign(_groups.size(), LivePlan::NEVER);
  for (size_t s = _reference.Steps.size(); s-- > 0;)
    for (size_t i = 0; i < _groups.size(); ++i)
      if (_reference.Steps[s].Moved[i].IsReachedEnd()) _reference.ReachStep[i] = static_cast<int>(s);
  _hasReference = true;
}

void CommandSimulator::PlayFixedGroup(const SimulatedGroup& group) {
  SimulatedGroup g = group;
  int reachStep = LivePlan::NEVER;
  for (size_t s = 0; s < _schedule.Times.size(); ++s) {
    g.AccumPath(_schedule.Step * g.Speed);
    if (!g.IsReachedEnd()) continue;
    reachStep = std::min(reachStep, static_cast<int>(s));
    if (!(g.Amount > 0)) continue;
    float wave = SimulationRules::TakeArrivingWave(g.Amount);
    _fixedPlan.Arrivals[s].push_back({g.Index, g.Target, g.Owner, wave});
  }
  _fixedPlan.Fixed.push_back({g.Index, g.Owner, g.Source, g.Target, g.CreationTimestamp, g.Amount, reachStep});
}

// A command whose sources shoot would bring towers into play.
const LivePlan& CommandSimulator::PlanFor(const Command& command, bool observed) const {
  if (observed || !_hasFixedPlan) return _fullPlan;
  for (const BuildingModel& source : command.Objects)
    if (source.AttackRate > 0) return _fullPlan;
  return _fixedPlan;
}

float CommandSimulator::CalculateCommandScore(const Command& command, CalculationObserver* observer) {
  ValidateCommand(command);
  float score;
  if (!observer && _forecast && _forecast->CanScore(command)) {
    score = _forecast->Score(command).Value;
  } else if (std::optional<float> composed = ComposedScore(command, observer)) {
    score = *composed;
  } else {
    if (observer) observer->SetNewState(command);
    if (_hasReference && !observer)
      FollowReference(command);
    else
      Reset(command, PlanFor(command, observer != nullptr), observer != nullptr);
    Move(command, observer);
    float targetReachTime = State::NOT_DEFINED;
    for (float elapsed : _schedule.Elapsed) {
      Step();
      if (observer) observer->DrawStep(_timestamp, GroupModels(), _buildings);
      if (targetReachTime == State::NOT_DEFINED && IsTargetReached(command)) targetReachTime = elapsed;
    }
    score = CalculateStateScore(targetReachTime, observer);
  }
  if (command.Type == DecisionType::Move && command.Subject.Owner == PlayerType::Neutral)
    score = NEUTRAL_TARGET_FACTOR * score;
  if (observer) observer->SetFullScore(score);
  return score;
}

std::optional<float> CommandSimulator::ComposedScore(const Command& command, CalculationObserver* observer) {
  if (observer || !_composer || !_composer->CanScore(command)) return std::nullopt;
  return _composer->Score(command);
}

// The command's run against the reference, with what the composer needs of it.
void CommandSimulator::PlayRecorded(const Command& command, SendRun& run) {
  _run = &run;
  _runLives.clear();
  _activeSince.assign(_start.Buildings().size(), 0);
  FollowReference(command);
  size_t steps = _schedule.Elapsed.size();
  run.SteppedFrom.reserve(steps + 1);
  run.LandingsFrom.reserve(steps + 1);
  run.SteppedGroups.reserve(4 * steps);
  run.Landings.reserve(4 * steps);
  Move(command, nullptr);
  for (const BuildingModel& source : command.Objects) run.SourcesDrawn.push_back({source.Id, LivePlan::NEVER, {}});
  run.SteppedFrom.push_back(0);
  run.LandingsFrom.push_back(0);
  for (size_t s = 0; s < _schedule.Elapsed.size(); ++s) {
    Step();
    RecordSourcesDrawn(run);
    run.SteppedFrom.push_back(static_cast<int>(run.SteppedGroups.size()));
    run.LandingsFrom.push_back(static_cast<int>(run.Landings.size()));
    if (run.ReachStep == LivePlan::NEVER && IsTargetReached(command)) run.ReachStep = static_cast<int>(s);
  }
  FinishRecord(run);
  _run = nullptr;
}

// The stepped groups' pieces, and the live groups contact tied to them.
void CommandSimulator::RecordContact() {
  const std::vector<int>& entries = _contact.SteppedEntries();
  for (size_t k = 0; k < _groups.size(); ++k)
    if (entries[k] >= 0) _run->SteppedGroups.push_back({entries[k], _groups[k].Owner});
  const std::vector<int>& involved = _contact.InvolvedLives();
  _runLives.insert(_runLives.end(), involved.begin(), involved.end());
  for (const ContactResolver::Diverged& d : _diverged) _runLives.push_back(d.Live);
}

// A send with nothing more to draw leaves its source alone from the next step on.
void CommandSimulator::RecordSourcesDrawn(SendRun& run) {
  size_t lives = _fullPlan.Dynamic.size();
  for (const SimulatedGroup& g : _groups) {
    if (static_cast<size_t>(g.Index) < lives || g.TargetAmount > 0) continue;
    for (SendRun::Drawn& d : run.SourcesDrawn)
      if (d.Building == g.Source && d.Step == LivePlan::NEVER) {
        d.Step = static_cast<int>(_stepIndex) - 1;
        d.State = _buildings[static_cast<size_t>(g.Source)];
      }
  }
}

void CommandSimulator::RecordLanding(int index, int source, int target, PlayerType owner, float amount) {
  int lives = static_cast<int>(_fullPlan.Dynamic.size());
  _run->Landings.push_back({index < lives ? index : lives + source, target, owner, amount});
}

void CommandSimulator::FinishRecord(SendRun& run) {
  std::sort(_runLives.begin(), _runLives.end());
  _runLives.erase(std::unique(_runLives.begin(), _runLives.end()), _runLives.end());
  run.Lives.assign(_runLives.begin(), _runLives.end());
  run.Buildings.assign(_active.begin(), _active.end());
  std::sort(run.Buildings.begin(), run.Buildings.end());
  for (int id : run.Buildings) {
    run.BuildingEnds.push_back(_buildings[static_cast<size_t>(id)]);
    run.BuildingsSince.push_back(_activeSince[static_cast<size_t>(id)]);
  }
  int lives = static_cast<int>(_fullPlan.Dynamic.size());
  for (int live : run.Lives) {
    float amount = _reference.EndAmounts[static_cast<size_t>(live)];
    if (!_followed[static_cast<size_t>(live)])
      for (const SimulatedGroup& g : _groups)
        if (g.Index == live) amount = g.Amount;
    run.Ends.push_back({live, _reference.Owners[static_cast<size_t>(live)], amount});
  }
  for (const SimulatedGroup& g : _groups)
    if (g.Index >= lives) run.Ends.push_back({lives + g.Source, g.Owner, g.Amount});
}

void CommandSimulator::ExecuteCommand(const Command& command) {
  ValidateCommand(command);
  Reset(command, _fullPlan, true);
  Move(command, nullptr);
}

void CommandSimulator::TraceState() { Step(); }

State CommandSimulator::CurrentState() const { return State(_buildings, GroupModels(), _timestamp); }

// Buildings that are not stepped hold their end state from the start: nothing reads them
// meanwhile except towers' owner and range, which only a capture (of a stepped
// building) could change.
void CommandSimulator::Reset(const Command& command, const LivePlan& plan, bool stepEveryBuilding) {
  _plan = &plan;
  _followsReference = false;
  _timestamp = _start.Timestamp();
  _stepIndex = 0;
  _groups = plan.Dynamic;
  for (int id : _active) _isActive[static_cast<size_t>(id)] = 0;
  _active.clear();
  const std::vector<BuildingModel>& start = _start.Buildings();
  if (stepEveryBuilding) {
    _buildings = start;
    for (size_t i = 0; i < start.size(); ++i) Activate(static_cast<int>(i));
    return;
  }
  _buildings = plan.BuildingsAtEnd;
  for (int id : plan.DynamicBuildings) Activate(id);
  if (command.Type == DecisionType::Move) {
    Activate(command.Subject.Id);
    for (const BuildingModel& source : command.Objects) Activate(source.Id);
  }
  for (int id : _active) _buildings[static_cast<size_t>(id)] = start[static_cast<size_t>(id)];
}

// Only what may differ from the reference is stepped: the command's groups, live groups
// that still draw from their sources, and live groups from the step something new
// changed them; the others are read from the reference. A building is stepped from the
// moment something new may reach it.
void CommandSimulator::FollowReference(const Command& command) {
  _plan = &_fullPlan;
  _followsReference = true;
  _timestamp = _start.Timestamp();
  _stepIndex = 0;
  _groups.clear();
  _followed = _reference.IsFollowed;
  for (int id : _active) _isActive[static_cast<size_t>(id)] = 0;
  _active.clear();
  _buildings = _reference.End;
  for (size_t i = 0; i < _followed.size(); ++i) {
    if (_followed[i]) continue;
    _groups.push_back(_fullPlan.Dynamic[i]);
    Activate(_groups.back().Source);  // it still draws from there
  }
  if (command.Type == DecisionType::Move) {
    Activate(command.Subject.Id);
    for (const BuildingModel& source : command.Objects) Activate(source.Id);
  }
  const std::vector<BuildingModel>& start = _start.Buildings();
  for (int id : _active) _buildings[static_cast<size_t>(id)] = start[static_cast<size_t>(id)];
  _liveReachStep = LiveReachStep(command);
}

// Live groups walk as in the reference whatever happens to them: the first step after
// which one of the bot's, sent from a source of the command to its target at time 0,
// stands there.
int CommandSimulator::LiveReachStep(const Command& command) const {
  int reach = LivePlan::NEVER;
  if (command.Type != DecisionType::Move) return reach;
  for (size_t i = 0; i < _fullPlan.Dynamic.size(); ++i) {
    const SimulatedGroup& g = _fullPlan.Dynamic[i];
    if (g.Owner != _owner || g.Target != command.Subject.Id || g.CreationTimestamp != 0) continue;
    for (const BuildingModel& source : command.Objects)
      if (source.Id == g.Source) reach = std::min(reach, _reference.ReachStep[i]);
  }
  return reach;
}

void CommandSimulator::ActivateAsReferenceHasIt(int id) {
  if (_isActive[static_cast<size_t>(id)]) return;
  Activate(id);
  _buildings[static_cast<size_t>(id)] = _reference.Steps[_stepIndex].Buildings[static_cast<size_t>(id)];
}

const BuildingModel& CommandSimulator::BuildingNow(int id) const {
  if (_followsReference && !_isActive[static_cast<size_t>(id)])
    return _reference.Steps[_stepIndex].Buildings[static_cast<size_t>(id)];
  return _buildings[static_cast<size_t>(id)];
}

bool CommandSimulator::AreTowersAsReferenceHasThem() const {
  for (int id : _towers)
    if (_isActive[static_cast<size_t>(id)] &&
        !ShootsAlike(_buildings[static_cast<size_t>(id)], _reference.Steps[_stepIndex].Buildings[static_cast<size_t>(id)]))
      return false;
  return true;
}

// A live group that draws nothing more and has the reference's amount stands as it had it.
bool CommandSimulator::IsAsReference(const SimulatedGroup& g,
                                     const std::vector<float> ReferenceRun::Step::*amounts) const {
  size_t index = static_cast<size_t>(g.Index);
  return index < _reference.LiveCount() && _reference.IsFollowed[index] &&
         FloatBits(g.Amount) == FloatBits((_reference.Steps[_stepIndex].*amounts)[index]);
}

// A live group that stands again as the reference has it at the start of the step
// does from here on what it did there.
void CommandSimulator::RejoinReference() {
  size_t lives = _reference.LiveCount();
  const float* start = _reference.Steps[_stepIndex].Start.data();
  size_t kept = 0;
  for (size_t k = 0; k < _groups.size(); ++k) {
    size_t index = static_cast<size_t>(_groups[k].Index);
    if (index < lives && _reference.IsFollowed[index] && FloatBits(_groups[k].Amount) == FloatBits(start[index])) {
      _followed[index] = 1;
      continue;
    }
    if (kept != k) _groups[kept] = _groups[k];
    ++kept;
  }
  _groups.resize(kept);
}

// Every followed live group is stepped from its state in the reference's `snapshot`.
void CommandSimulator::TakeInFollowedGroups(const std::vector<SimulatedGroup> ReferenceRun::Step::*snapshot) {
  const std::vector<SimulatedGroup>& groups = _reference.Steps[_stepIndex].*snapshot;
  for (size_t i = 0; i < _followed.size(); ++i)
    if (_followed[i]) TakeIn(groups[i]);
}

// A live group joins the stepped ones in its place in the list.
void CommandSimulator::TakeIn(const SimulatedGroup& group) {
  _followed[static_cast<size_t>(group.Index)] = 0;
  auto place = std::lower_bound(_groups.begin(), _groups.end(), group.Index,
                                [](const SimulatedGroup& g, int index) { return g.Index < index; });
  _groups.insert(place, group);
}

// A group that stands at its end and not as the reference has it may bring something
// new to its target (or not bring what the reference brought).
void CommandSimulator::ActivateTargetsOfNewArrivals() {
  for (const SimulatedGroup& g : _groups) {
    if (!g.IsReachedEnd() || _isActive[static_cast<size_t>(g.Target)]) continue;  // nothing to activate
    if (IsAsReference(g, &ReferenceRun::Step::BeforeArrival)) continue;
    ActivateAsReferenceHasIt(g.Target);
  }
}

void CommandSimulator::Activate(int id) {
  uint8_t& active = _isActive[static_cast<size_t>(id)];
  if (active) return;
  active = 1;
  _active.push_back(id);
  if (_run) _activeSince[static_cast<size_t>(id)] = static_cast<int>(_stepIndex);
}

// Each source sends a first wave at once and keeps the rest for later waves.
void CommandSimulator::Move(const Command& command, CalculationObserver* observer) {
  if (command.Type != DecisionType::Move) return;
  const BuildingModel& target = command.Subject;
  if (observer) observer->SetTarget(target.Id);
  int index = static_cast<int>(_start.Groups().size());
  size_t count = _start.Buildings().size();
  for (const BuildingModel& source : command.Objects) {
    const PathTrack& track = _commandTracks.Get(source.Id, target.Id);
    float first = SimulationRules::FirstWave(source.CurrentPopulation);
    _groups.push_back({index++, source.Owner, source.FighterSpeed, first, target.Id, source.Id,
                       source.CurrentPopulation - first, _timestamp, _timestamp, source.BurstWidth,
                       source.BurstDelay, std::min(0.f, track.Length()), track.Length(), &track,
                       static_cast<int>(_start.Groups().size() + static_cast<size_t>(source.Id) * count +
                                        static_cast<size_t>(target.Id))});
    BuildingModel sent = source;
    sent.CurrentPopulation -= first;
    sent.LastActionTimestamp = _timestamp;
    _buildings[static_cast<size_t>(source.Id)] = sent;
    if (observer) observer->SetSource(source.Id);
  }
}

void CommandSimulator::Step() {
  if (_followsReference) RejoinReference();
  CalculateGroupsMoving(_schedule.Step);
  float t = _timestamp + _schedule.Step;
  CalculateBuildingsToGroupAmount(t);
  if (_recording)
    for (const SimulatedGroup& g : _groups) _recording->BeforeArrival.push_back(g.Amount);
  if (_followsReference) ActivateTargetsOfNewArrivals();
  CalculateGroupToBuildingsAmount(t);
  UpdateSpawnBuildings(t);
  _timestamp = t;
  ++_stepIndex;
}

// Tower losses are taken where the group stood before it moved.
void CommandSimulator::CalculateGroupsMoving(float step) {
  bool towers = !_towers.empty();
  bool asReference = towers && _followsReference && AreTowersAsReferenceHasThem();
  if (towers && _followsReference && !asReference) TakeInFollowedGroups(&ReferenceRun::Step::Groups);
  size_t lives = _fullPlan.Dynamic.size();
  for (SimulatedGroup& g : _groups) {
    if (asReference) {
      // Out of every tower's range the amount stays as it is.
      if (!IsOutOfTowersReach(g)) g.Amount = TowerLossesAsReference(g, step, _stepIndex, nullptr);
    } else if (towers) {
      g.Amount = CalculateTowersIntersectionAmount(g, step);
    }
    g.AccumPath(step * g.Speed);
  }
  if (_recording) _recording->Moved = _groups;
  if (_preset.IsConsiderGroupToGroupIntersection() && _followsReference) {
    _diverged.clear();
    _contact.ResolveFollowing(_groups, _followed, _stepIndex, _memo, _reference, _diverged);
    if (_run) RecordContact();
    for (const ContactResolver::Diverged& d : _diverged) {
      SimulatedGroup g = _reference.Steps[_stepIndex].Moved[static_cast<size_t>(d.Live)];
      g.Amount = d.Amount;
      TakeIn(g);
    }
  } else if (_preset.IsConsiderGroupToGroupIntersection()) {
    _contact.Resolve(_groups, lives, _stepIndex, _memo, _hasReference ? &_reference : nullptr, _recording);
  } else if (_recording) {
    for (const SimulatedGroup& g : _groups) _recording->AfterTowers.push_back(g.Amount);
    _recording->Entry.assign(_groups.size(), -1);
    _recording->Contacted = _recording->AfterTowers;
    _recording->Touches.assign(_groups.size(), {});
  }
}

float CommandSimulator::CalculateTowersIntersectionAmount(const SimulatedGroup& group, float step,
                                                           const std::vector<BuildingModel>* towersAt) {
  float amount = group.Amount;
  bool cut = false;
  for (int id : _towers) {
    const BuildingModel& tower = towersAt ? (*towersAt)[static_cast<size_t>(id)] : BuildingNow(id);
    if (!(tower.AttackRate > 0) || tower.Owner == group.Owner) continue;
    if (!cut) {
      const PathTrack& track = *group.Track;
      GroupModel::CutSegments(group.Shape(), _preset.FightersInSegment(),
                              [&track](float path) { return track.TracePath(path); }, _towerSegments);
      cut = true;
    }
    engine::Vec2 centre = tower.Position.xy();
    for (const GroupModel::Segment& s : _towerSegments)
      if (!BotUtility::IsCertainlyOutsideCircle(centre, tower.AttackRadius, s) &&
          BotUtility::IsSegmentIntersectCircle(centre, tower.AttackRadius, s))
        amount -= Clamp(step * tower.AttackRate, 0, s.Amount);
  }
  return amount;
}

// Whatever its amount, no segment of a group of this kind can come within the range the
// towers had at the start (towers only lose their range). Settled once per kind. Up to
// MAX_SCREENED_AMOUNT a segment holds at most FightersInSegment and a rounding far below
// 1/128 of a fighter (the cut subtracts in single precision).
bool CommandSimulator::IsOutOfTowersReach(const SimulatedGroup& group) {
  constexpr float MAX_SCREENED_AMOUNT = 65536;
  constexpr float CUT_ROUNDING = 1.f / 128;
  size_t kind = static_cast<size_t>(group.Key);
  if (kind >= _towerReach.size() || !(group.Amount <= MAX_SCREENED_AMOUNT)) return false;
  TowerReach& known = _towerReach[kind];
  TowerReach now{true, false, FloatBits(group.Speed), FloatBits(group.BurstDelay), FloatBits(group.SegmentLen), group.Track};
  if (known.IsKnown && known.SameKind(now)) return known.IsOut;
  float fighters = static_cast<float>(_preset.FightersInSegment()) + CUT_ROUNDING;
  float maxWidth = group.Speed * group.BurstDelay * (fighters / UNITS_PER_WAVE);
  float maxHeight = 2 * group.SegmentLen;
  now.IsOut = group.Track && group.Track->Points();
  for (size_t i = 0; now.IsOut && i < _towers.size(); ++i) {
    const BuildingModel& tower = _start.Buildings()[static_cast<size_t>(_towers[i])];
    now.IsOut = BotUtility::IsPathCertainlyOutsideCircle(tower.Position.xy(), tower.AttackRadius,
                                                         *group.Track->Points(), maxWidth, maxHeight);
  }
  known = now;
  return known.IsOut;
}

// With the towers as the reference has them, a group's losses depend on its shape alone.
// `towersAt`: the buildings the towers are read from, when not the ones being stepped.
float CommandSimulator::TowerLossesAsReference(const SimulatedGroup& group, float step, size_t stepIndex,
                                               const std::vector<BuildingModel>* towersAt) {
  size_t slot = static_cast<size_t>(group.Key) * _schedule.Times.size() + stepIndex;
  if (slot >= _towerMemo.size()) return CalculateTowersIntersectionAmount(group, step, towersAt);
  TowerLoss key{FloatBits(group.Amount), FloatBits(group.AccumulatedLen), FloatBits(group.Speed), FloatBits(group.BurstDelay),
                FloatBits(group.SegmentLen), group.Owner, group.Track, 0};
  for (const TowerLoss& known : _towerMemo[slot])
    if (known.SameShape(key)) return known.Amount;
  key.Amount = CalculateTowersIntersectionAmount(group, step, towersAt);
  _towerMemo[slot].push_back(key);
  return key.Amount;
}

void CommandSimulator::CalculateBuildingsToGroupAmount(float t) {
  for (SimulatedGroup& g : _groups)
    if (g.TargetAmount > 0) SimulationRules::Release(g, _buildings[static_cast<size_t>(g.Source)], t);
}

// Arrivals of one step land in list order, each on the result of the previous one; the
// planned arrivals of fixed groups slot in by their place in the list.
void CommandSimulator::CalculateGroupToBuildingsAmount(float t) {
  const std::vector<LivePlan::Arrival>& planned =
      _followsReference ? _reference.Steps[_stepIndex].Arrivals
                        : (_stepIndex < _plan->Arrivals.size() ? _plan->Arrivals[_stepIndex] : NO_ARRIVALS);
  const LivePlan::Arrival* next = planned.data();
  const LivePlan::Arrival* end = next + planned.size();
  auto arrivePlannedBefore = [&](int index) {
    for (; next != end && next->Index < index; ++next) {
      const LivePlan::Arrival& a = *next;
      if (_followsReference && !_followed[static_cast<size_t>(a.Index)]) continue;  // stepped: arrives itself
      if (!_isActive[static_cast<size_t>(a.Target)]) continue;
      Arrive(a.Target, a.Owner, a.Amount, t);
      if (_run) RecordLanding(a.Index, -1, a.Target, a.Owner, a.Amount);
    }
  };
  for (SimulatedGroup& g : _groups) {
    if (next != end) arrivePlannedBefore(g.Index);
    if (g.IsReachedEnd() && g.Amount > 0) ArriveGroup(g, t);  // an emptied group stays on the list
  }
  arrivePlannedBefore(LivePlan::NEVER);
}

void CommandSimulator::ArriveGroup(SimulatedGroup& g, float t) {
  if (!g.IsReachedEnd() || !(g.Amount > 0)) return;
  float wave = SimulationRules::TakeArrivingWave(g.Amount);
  if (_recording) _recording->Arrivals.push_back({g.Index, g.Target, g.Owner, wave});
  if (!_isActive[static_cast<size_t>(g.Target)]) return;
  Arrive(g.Target, g.Owner, wave, t);
  if (_run) RecordLanding(g.Index, g.Source, g.Target, g.Owner, wave);
}

void CommandSimulator::Arrive(int targetId, PlayerType owner, float amount, float t) {
  SimulationRules::Arrive(_buildings[static_cast<size_t>(targetId)], targetId, owner, amount, t, _queries);
}

void CommandSimulator::UpdateSpawnBuildings(float t) {
  for (int id : _active) SimulationRules::Grow(_buildings[static_cast<size_t>(id)], t, _schedule.Step);
}

// A wait has nothing to reach, so it counts as reached at once.
bool CommandSimulator::IsTargetReached(const Command& command) const {
  if (command.Type != DecisionType::Move) return true;
  auto fromSource = [&command](int source) {
    for (const BuildingModel& o : command.Objects)
      if (o.Id == source) return true;
    return false;
  };
  for (const SimulatedGroup& g : _groups)
    if (g.Owner == _owner && g.Target == command.Subject.Id && g.CreationTimestamp == 0 && g.IsReachedEnd() &&
        fromSource(g.Source))
      return true;
  for (const LivePlan::FixedGroup& f : _plan->Fixed)
    if (f.Owner == _owner && f.Target == command.Subject.Id && f.CreationTimestamp == 0 &&
        static_cast<size_t>(f.ReachStep) < _stepIndex && fromSource(f.Source))
      return true;
  return _followsReference && static_cast<size_t>(_liveReachStep) < _stepIndex;
}

float CommandSimulator::CalculateStateScore(float targetReachTime, CalculationObserver* observer) const {
  float atHome = 0;
  int buildings = 0;
  for (const BuildingModel& b : _buildings) {
    if (b.Owner != _owner) continue;
    atHome += b.CurrentPopulation;
    ++buildings;
  }
  SimulationRules::Score score = SimulationRules::ScoreState(
      _startForces, _startBuildingCount, atHome + ForcesOnTheWay(), buildings, targetReachTime, _timestamp, _preset);
  Report(score, targetReachTime, _preset.TargetReachedTimeBoost(), observer);
  return score.Value;
}

void CommandSimulator::Report(const SimulationRules::Score& score, float targetReachTime, float boostFactor,
                              CalculationObserver* observer) {
  if (!observer) return;
  observer->SetReachTime(targetReachTime, score.Boost, score.Boost * boostFactor);
  observer->SetScores(score.DeltaForce, score.WeightedForce, score.DeltaBuildings, score.WeightedBuildings, 0, 0);
}

// The bot's fighters on the way, summed in list order: stepped groups and fixed ones.
float CommandSimulator::ForcesOnTheWay() const {
  const std::vector<LivePlan::FixedGroup>& fixed = _plan->Fixed;
  size_t next = 0;
  float sum = 0;
  size_t nextLive = 0;
  auto addFixedBefore = [&](int index) {
    for (; next < fixed.size() && fixed[next].Index < index; ++next)
      if (fixed[next].Owner == _owner) sum += fixed[next].EndAmount;
    for (; _followsReference && nextLive < _followed.size() && static_cast<int>(nextLive) < index; ++nextLive)
      if (_followed[nextLive] && _reference.Owners[nextLive] == _owner) sum += _reference.EndAmounts[nextLive];
  };
  for (const SimulatedGroup& g : _groups) {
    addFixedBefore(g.Index);
    if (g.Owner == _owner) sum += g.Amount;
  }
  addFixedBefore(LivePlan::NEVER);
  return sum;
}

std::vector<GroupModel> CommandSimulator::GroupModels() const {
  std::vector<GroupModel> models;
  models.reserve(_groups.size());
  for (const SimulatedGroup& g : _groups) {
    GroupModel m;
    m.Owner = g.Owner;
    m.Speed = g.Speed;
    m.Amount = g.Amount;
    m.Path = g.Track->Points();
    m.Target = g.Target;
    m.Source = g.Source;
    m.TargetAmount = g.TargetAmount;
    m.LastBurstTimestamp = g.LastBurstTimestamp;
    m.Init(g.CreationTimestamp, g.AccumulatedLen, g.BurstDelay, g.SegmentLen);
    models.push_back(m);
  }
  return models;
}

}  // namespace Quarnel::Bot::V3
