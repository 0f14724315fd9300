/*
 * Scores a command without playing the whole battle again: only the target building is replayed
 * for each move, while sources and their groups come from plans kept after first use and the other
 * buildings from the live plan's end state. Source plays a sending building through the schedule,
 * Pair carries its waves along the path, and PlayTarget lands them in the target. Score then adds
 * up fighters at home and on the way. For a move PlayTarget has to run first, because it fills
 * _sends and the source plans that ReachStep and EndOf read.
 */
#include "bot/SendForecast.h"

#include <algorithm>

namespace Quarnel::Bot::V3 {

SendForecast::SendForecast(const State& start, PlayerType owner, const BotPresetV3& preset,
                           const LevelQueries& queries, const LivePlan& plan, const StepSchedule& schedule,
                           PathTrackCache& tracks, TowerLosses towerLosses)
    : _start(start), _owner(owner), _preset(preset), _queries(queries), _plan(plan), _schedule(schedule),
      _tracks(tracks), _towerLosses(std::move(towerLosses)) {
  size_t count = start.Buildings().size();
  _startForces = start.GetForces(owner);
  _startBuildings = static_cast<int>(start.GetMyBuildings(owner).size());
  // Regroups the planned arrivals by target. The outer loop goes by step, so each list is in step
  // order, which the cursor in ArrivePlanned relies on.
  _plannedAt.resize(count);
  for (size_t s = 0; s < plan.Arrivals.size(); ++s)
    for (const LivePlan::Arrival& a : plan.Arrivals[s])
      _plannedAt[static_cast<size_t>(a.Target)].push_back({static_cast<int>(s), a});
  // Both tables get their full size here, so the pointers kept in _sends stay valid while further
  // plans are filled in.
  _sources.resize(count);
  _pairs.resize(count * count);
}

// Source plans start from the snapshot and are kept by id, so a move fits only if each source
// equals its start state, is listed once and is not the target. When tower losses are played,
// neither the target nor a source may have an attack rate above zero.
bool SendForecast::CanScore(const Command& command) const {
  if (command.Type != DecisionType::Move) return true;
  const std::vector<BuildingModel>& start = _start.Buildings();
  if (_towerLosses && start[static_cast<size_t>(command.Subject.Id)].AttackRate > 0) return false;
  for (size_t j = 0; j < command.Objects.size(); ++j) {
    const BuildingModel& source = command.Objects[j];
    if (source.Id == command.Subject.Id || !(source == start[static_cast<size_t>(source.Id)])) return false;
    if (_towerLosses && source.AttackRate > 0) return false;
    for (size_t k = 0; k < j; ++k)
      if (command.Objects[k].Id == source.Id) return false;
  }
  return true;
}

SimulationRules::Score SendForecast::Score(const Command& command) {
  bool move = command.Type == DecisionType::Move;
  BuildingModel target = move ? PlayTarget(command) : BuildingModel{};
  float atHome = 0;
  int buildings = 0;
  for (size_t i = 0; i < _start.Buildings().size(); ++i) {
    const BuildingModel& b = EndOf(static_cast<int>(i), command, target);
    if (b.Owner != _owner) continue;
    atHome += b.CurrentPopulation;
    ++buildings;
  }
  float onTheWay = 0;
  for (const LivePlan::FixedGroup& f : _plan.Fixed)
    if (f.Owner == _owner) onTheWay += f.EndAmount;
  // _sends runs parallel to command.Objects and is filled for a move only, hence the test of
  // `move` before any access.
  for (size_t j = 0; move && j < command.Objects.size(); ++j)
    if (command.Objects[j].Owner == _owner) onTheWay += _sends[j]->EndAmount;
  int reach = ReachStep(command);
  // A reach step at or past the schedule's count has no entry in Elapsed, so the time stays
  // NOT_DEFINED.
  float reachTime = reach < _schedule.Count() ? _schedule.Elapsed[static_cast<size_t>(reach)] : State::NOT_DEFINED;
  return SimulationRules::ScoreState(_startForces, _startBuildings, atHome + onTheWay, buildings, reachTime,
                                     _schedule.EndTimestamp, _preset);
}

// A send's source: its first wave, the waves it releases later and its own end state.
const SendForecast::SourcePlan& SendForecast::Source(int id) {
  // Nothing here depends on the target, so one play of the source serves its sends to every
  // target.
  SourcePlan& plan = _sources[static_cast<size_t>(id)];
  if (plan.IsReady) return plan;
  BuildingModel building = _start.Buildings()[static_cast<size_t>(id)];
  float now = _start.Timestamp();
  plan.FirstWave = SimulationRules::FirstWave(building.CurrentPopulation);
  SimulatedGroup group;
  group.Owner = building.Owner;
  // The rest is still to be released: if 5 of 12 leave in the first wave, the target amount is 7.
  group.TargetAmount = building.CurrentPopulation - plan.FirstWave;
  group.LastBurstTimestamp = now;
  group.BurstDelay = building.BurstDelay;
  building.CurrentPopulation -= plan.FirstWave;
  building.LastActionTimestamp = now;
  plan.Waves.assign(static_cast<size_t>(_schedule.Count()), 0);
  size_t next = 0;
  for (size_t s = 0; s < plan.Waves.size(); ++s) {
    float t = _schedule.Times[s];
    // Released before this step's arrivals and growth, so the wave is drawn from the building as
    // the step before left it.
    plan.Waves[s] = SimulationRules::Release(group, building, t);
    ArrivePlanned(building, id, s, next, t);
    SimulationRules::Grow(building, t, _schedule.Step);
  }
  plan.End = building;
  plan.IsReady = true;
  return plan;
}

// A send's group on its path: the waves it brings, and when.
const SendForecast::PairPlan& SendForecast::Pair(int sourceId, int targetId) {
  PairPlan& plan = _pairs[static_cast<size_t>(sourceId) * _start.Buildings().size() + static_cast<size_t>(targetId)];
  if (plan.IsReady) return plan;
  const SourcePlan& source = Source(sourceId);
  const PathTrack& track = _tracks.Get(sourceId, targetId);
  float length = track.Length();
  const BuildingModel& from = _start.Buildings()[static_cast<size_t>(sourceId)];
  float speed = from.FighterSpeed;
  size_t count = _start.Buildings().size();
  SimulatedGroup group;  // as the simulator makes a send, for the tower losses
  group.Index = static_cast<int>(_start.Groups().size());
  group.Owner = from.Owner;
  group.Speed = speed;
  group.Amount = source.FirstWave;
  group.Target = targetId;
  group.Source = sourceId;
  group.SegmentLen = from.BurstWidth;
  group.BurstDelay = from.BurstDelay;
  group.AccumulatedLen = std::min(0.f, length);
  group.MaxLen = length;
  group.Track = &track;
  // Keys of sends start past the live group count and differ for each pair: with 3 groups and 4
  // buildings, source 1 to target 2 gets 3 + 4 + 2 = 9.
  group.Key = static_cast<int>(_start.Groups().size() + static_cast<size_t>(sourceId) * count +
                               static_cast<size_t>(targetId));
  plan.Arrivals.assign(source.Waves.size(), 0);
  for (size_t s = 0; s < plan.Arrivals.size(); ++s) {
    // Losses are taken where the group stands before the move. This step's wave joins after it, so
    // that wave first meets the towers in the next step.
    if (_towerLosses) group.Amount = _towerLosses(group, s);
    group.AccumPath(_schedule.Step * speed);
    if (source.Waves[s] > 0) group.Amount += source.Waves[s];
    if (!group.IsReachedEnd()) continue;
    // A group at its end passes here again in later steps; the minimum keeps the first one.
    plan.ReachStep = std::min(plan.ReachStep, static_cast<int>(s));
    if (group.Amount > 0) plan.Arrivals[s] = SimulationRules::TakeArrivingWave(group.Amount);
  }
  plan.EndAmount = group.Amount;
  plan.IsReady = true;
  return plan;
}

// `next` is the caller's cursor: it starts at 0 and the steps must rise by one, so each arrival
// lands once. With planned steps 2, 2 and 5, step 2 lands two and leaves the cursor at index 2
// until step 5.
void SendForecast::ArrivePlanned(BuildingModel& building, int id, size_t step, size_t& next, float t) const {
  const std::vector<PlannedArrival>& planned = _plannedAt[static_cast<size_t>(id)];
  for (; next < planned.size() && planned[next].Step == static_cast<int>(step); ++next) {
    const LivePlan::Arrival& a = planned[next].Arrival;
    SimulationRules::Arrive(building, id, a.Owner, a.Amount, t, _queries);
  }
}

// Fixed groups come first in the list, then the sends in source order.
BuildingModel SendForecast::PlayTarget(const Command& command) {
  int id = command.Subject.Id;
  _sends.clear();
  for (const BuildingModel& source : command.Objects) _sends.push_back(&Pair(source.Id, id));
  BuildingModel target = _start.Buildings()[static_cast<size_t>(id)];
  size_t next = 0;
  for (size_t s = 0; s < static_cast<size_t>(_schedule.Count()); ++s) {
    float t = _schedule.Times[s];
    ArrivePlanned(target, id, s, next, t);
    for (size_t j = 0; j < _sends.size(); ++j) {
      float wave = _sends[j]->Arrivals[s];
      if (wave > 0) SimulationRules::Arrive(target, id, command.Objects[j].Owner, wave, t, _queries);
    }
    SimulationRules::Grow(target, t, _schedule.Step);
  }
  return target;
}

// A wait counts as reached at once; a send when one of its groups stands at the target.
int SendForecast::ReachStep(const Command& command) {
  if (command.Type != DecisionType::Move) return 0;
  int reach = LivePlan::NEVER;
  // Sends count only if the battle starts at timestamp 0, in line with the creation time asked of
  // the fixed groups below.
  if (_start.Timestamp() == 0)
    for (size_t j = 0; j < command.Objects.size(); ++j)
      if (command.Objects[j].Owner == _owner) reach = std::min(reach, _sends[j]->ReachStep);
  // A live group counts when it has the same owner, target and one of the command's sources. If it
  // arrives in step 4 and the send in step 6, the result is 4.
  for (const LivePlan::FixedGroup& f : _plan.Fixed) {
    if (f.Owner != _owner || f.Target != command.Subject.Id || f.CreationTimestamp != 0) continue;
    for (const BuildingModel& source : command.Objects)
      if (source.Id == f.Source) reach = std::min(reach, f.ReachStep);
  }
  return reach;
}

// A source's End is read without a ready check, which holds because PlayTarget asked Pair for each
// source, and a pair is only made ready through Source.
const BuildingModel& SendForecast::EndOf(int id, const Command& command, const BuildingModel& target) const {
  if (command.Type == DecisionType::Move) {
    if (id == command.Subject.Id) return target;
    for (const BuildingModel& source : command.Objects)
      if (source.Id == id) return _sources[static_cast<size_t>(id)].End;
  }
  return _plan.BuildingsAtEnd[static_cast<size_t>(id)];
}

}  // namespace Quarnel::Bot::V3
