/*
 * Scores every command by playing it out step by step on plain copies of the state, as the
 * reference for the fast simulator. ScoreAll runs each command through CalculateCommandScore,
 * which applies it with ExecuteCommand, repeats TraceState and rates the last state against the
 * start. A step fights and moves the groups, draws waves from the sources, unloads arrived groups
 * and then grows the buildings, in that order. Buildings are looked up with their id as index, so
 * ids must equal positions. The order of float operations is part of the result, since the tests
 * compare it bit for bit.
 */
#include "LiteralPlanner.h"

#include <algorithm>
#include <cmath>

#include "bot/BotUtility.h"
#include "bot/CommandsGenerator.h"
#include "extensions/MathExtensions.h"

namespace PlannerTesting {

namespace {
float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
// Returns what is left of the segment, not the loss: 10 against 4 gives 6, and 4 against 10 gives
// 0.
float GetKilledAmountFromSegment(float amount, float otherAmount) { return std::max(amount - otherAmount, 0.f); }
float GetKilledAmountFromTower(float amount, float step, float rate) { return Clamp(step * rate, 0, amount); }
}  // namespace

std::vector<CommandScore> LiteralPlanner::ScoreAll(const State& start, std::vector<Command>* commandsOut) const {
  std::vector<Command> commands = CommandsGenerator::GeneratePossibleCommands(start, _owner, _preset);
  if (commands.empty()) commands.push_back(Command{});
  std::vector<CommandScore> scores;
  for (size_t i = 0; i < commands.size(); ++i)
    scores.push_back({static_cast<int>(i), CalculateCommandScore(start, commands[i], _preset.TraceDuration(),
                                                                 _preset.StepDuration())});
  if (commandsOut) *commandsOut = commands;
  return scores;
}

float LiteralPlanner::CalculateCommandScore(const State& start, const Command& command, float duration,
                                            float step) const {
  State s = ExecuteCommand(start, command);
  float targetReachTime = -1;
  // The end is included, so a duration of 3 with a step of 0.5 makes 7 steps and ends 3.5 after
  // the start. The reach time is the time before the step that got there: arriving in the first
  // step counts as 0, while -1 means not reached.
  for (float elapsed = 0; elapsed <= duration; elapsed += step) {
    s = TraceState(s, step);
    if (targetReachTime == -1 && IsTargetReached(s, command)) targetReachTime = elapsed;
  }
  float score = CalculateStateScore(start, s, targetReachTime);
  if (command.Type == DecisionType::Move && command.Subject.Owner == PlayerType::Neutral) score = 2 * score;
  return score;
}

State LiteralPlanner::ExecuteCommand(const State& state, const Command& command) const {
  if (command.Type == DecisionType::Wait) return State(state.CopyBuildings(), state.CopyGroups(), state.Timestamp());
  return Move(state.CopyBuildings(), state.CopyGroups(), state.Timestamp(), command);
}

State LiteralPlanner::Move(std::vector<BuildingModel> buildings, std::vector<GroupModel> groups, float timestamp,
                           const Command& command) const {
  for (const BuildingModel& src : command.Objects) {
    const PathArray& nodes = _queries.GetPath(src.Id, command.Subject.Id);
    auto path = std::make_shared<std::vector<engine::Vec3>>();
    for (const PathNode& node : *nodes) path->push_back(node.GetPointByStep(0.5f));
    // The first wave leaves 5 behind if it can: 30 sends 5 with 25 to follow, 8 sends 3 with 5 to
    // follow, and 4 sends none yet with all 4 to follow.
    float first = std::min(std::max(src.CurrentPopulation - 5, 0.f), 5.f);
    GroupModel group;
    group.Owner = src.Owner;
    group.Speed = src.FighterSpeed;
    group.Amount = first;
    group.Path = path;
    group.Target = command.Subject.Id;
    group.Source = src.Id;
    group.TargetAmount = src.CurrentPopulation - first;
    group.LastBurstTimestamp = timestamp;
    group.Init(timestamp, 0, src.BurstDelay, src.BurstWidth);
    groups.push_back(group);
    BuildingModel sent = src;
    sent.CurrentPopulation -= first;
    sent.LastActionTimestamp = timestamp;
    buildings[static_cast<size_t>(src.Id)] = sent;
  }
  return State(buildings, groups, timestamp);
}

State LiteralPlanner::TraceState(const State& state, float step) const {
  std::vector<BuildingModel> buildings = state.CopyBuildings();
  std::vector<GroupModel> groups = state.CopyGroups();
  CalculateGroupsMoving(buildings, groups, step);
  float t = state.Timestamp() + step;
  // Draws come before arrivals, so a wave that joins a group already at its target can unload in
  // the same step.
  CalculateBuildingsToGroupAmount(buildings, groups, t);
  CalculateGroupToBuildingsAmount(buildings, groups, t);
  UpdateSpawnBuildings(buildings, t, step);
  return State(buildings, groups, t);
}

void LiteralPlanner::CalculateGroupsMoving(std::vector<BuildingModel>& buildings, std::vector<GroupModel>& groups,
                                           float step) const {
  for (size_t i = 0; i < groups.size(); ++i) {
    GroupModel group = groups[i];
    group.Amount = CalculateTowersIntersectionAmount(buildings, group, step);
    group.AccumPath(step * group.Speed);
    groups[i] = group;
  }
  if (!_preset.IsConsiderGroupToGroupIntersection()) return;
  // All results are worked out from the unchanged groups before any is written, so both sides of a
  // fight lose fighters whatever their order.
  std::vector<float> amounts;
  for (const GroupModel& group : groups) amounts.push_back(CalculateGroupsIntersectionAmount(groups, group));
  for (size_t i = 0; i < groups.size(); ++i) groups[i].Amount = amounts[i];
}

float LiteralPlanner::CalculateTowersIntersectionAmount(const std::vector<BuildingModel>& buildings,
                                                        const GroupModel& group, float step) const {
  float amount = group.Amount;
  for (const BuildingModel& b : buildings) {
    if (!(b.AttackRate > 0) || b.Owner == group.Owner) continue;
    // Segments come from the unchanged group for each tower, so the losses add up: at rate 3 and
    // step 0.5 a tower takes up to 1.5 from each segment it reaches.
    for (const GroupModel::Segment& s : group.GenerateSegments(_preset.FightersInSegment()))
      if (BotUtility::IsSegmentIntersectCircle(b.Position.xy(), b.AttackRadius, s))
        amount -= GetKilledAmountFromTower(s.Amount, step, b.AttackRate);
  }
  return amount;
}

float LiteralPlanner::CalculateGroupsIntersectionAmount(const std::vector<GroupModel>& groups,
                                                        const GroupModel& group) const {
  std::vector<GroupModel::Segment> mine = group.GenerateSegments(_preset.FightersInSegment());
  for (const GroupModel& other : groups) {
    if (other.Owner == group.Owner || !(other.Amount > 0)) continue;
    std::vector<GroupModel::Segment> theirs = other.GenerateSegments(_preset.FightersInSegment());
    // Each touching pair takes the other group's whole Amount, not just its segment's, off this
    // segment.
    for (GroupModel::Segment& s : mine)
      for (const GroupModel::Segment& u : theirs)
        if (BotUtility::IsSegmentIntersectSegment(s, u)) s.Amount = GetKilledAmountFromSegment(s.Amount, other.Amount);
  }
  float sum = 0;
  for (const GroupModel::Segment& s : mine) sum += s.Amount;
  return sum;
}

void LiteralPlanner::CalculateBuildingsToGroupAmount(std::vector<BuildingModel>& buildings,
                                                     std::vector<GroupModel>& groups, float t) const {
  for (GroupModel& group : groups) {
    BuildingModel& source = buildings[static_cast<size_t>(group.Source)];
    if (t - group.LastBurstTimestamp >= group.BurstDelay && source.Owner == group.Owner &&
        source.CurrentPopulation > 0 && group.TargetAmount > 0) {
      // At most 5 leave per burst, and what is still to come shrinks to what the source had: with
      // 7 inside and 20 wanted, 5 leave and 2 remain wanted.
      float a = std::min(source.CurrentPopulation, group.TargetAmount);
      float wave = Clamp(a, 0, 5);
      source.CurrentPopulation -= wave;
      source.LastActionTimestamp = t;
      group.Amount += wave;
      group.TargetAmount = a - wave;
      group.LastBurstTimestamp = t;
    }
  }
}

void LiteralPlanner::CalculateGroupToBuildingsAmount(std::vector<BuildingModel>& buildings,
                                                     std::vector<GroupModel>& groups, float t) const {
  for (GroupModel& group : groups) {
    if (!group.IsReachedEnd() || !(group.Amount > 0)) continue;
    // At most 5 enter per step, so 12 arrived fighters take three steps: 5, 5 and 2.
    float h = Clamp(group.Amount, 0, 5);
    group.Amount = std::max(group.Amount - h, 0.f);
    BuildingModel& target = buildings[static_cast<size_t>(group.Target)];
    if (target.Owner == group.Owner) {
      target.CurrentPopulation += h;
    } else if (target.CurrentPopulation >= h) {
      // An equal fight empties the building but leaves its owner; 3 defenders against 5 hand it
      // over with 2 inside.
      target.CurrentPopulation -= h;
    } else {
      target.Owner = group.Owner;
      StateInfo info = _queries.AttackedStateInfo(group.Target, group.Owner);
      target.SpawnRate = info.SpawnRate;
      target.SpawnLimit = info.SpawnLimit;
      target.AttackRate = 0;
      target.AttackRadius = 0;
      target.CurrentPopulation = h - target.CurrentPopulation + 0;
    }
    target.LastActionTimestamp = t;
  }
}

void LiteralPlanner::UpdateSpawnBuildings(std::vector<BuildingModel>& buildings, float t, float step) const {
  for (BuildingModel& b : buildings) {
    // Growth pauses for half a second after an action: 0.25 after it, a step of 0.5 still has 0.25
    // blocked and grows for 0.25.
    float blocked = std::max(0.5f - (t - b.LastActionTimestamp), 0.f);
    float grown = std::max(step - blocked, 0.f);
    // The limit also cuts down a population that reinforcements pushed above it.
    b.CurrentPopulation = std::min(b.CurrentPopulation + grown * b.SpawnRate, b.SpawnLimit);
  }
}

bool LiteralPlanner::IsTargetReached(const State& state, const Command& command) const {
  if (command.Type != DecisionType::Move) return true;
  for (const GroupModel& g : state.Groups()) {
    bool fromSource = false;
    for (const BuildingModel& o : command.Objects) fromSource = fromSource || o.Id == g.Source;
    // One arrived group is enough, whatever is left of it. Groups sent by the command carry the
    // start time, so they match only when play starts at time 0.
    if (g.Owner == _owner && fromSource && g.Target == command.Subject.Id && g.CreationTimestamp == 0 &&
        g.IsReachedEnd())
      return true;
  }
  return false;
}

float LiteralPlanner::CalculateStateScore(const State& start, const State& end, float targetReachTime) const {
  float f0 = start.GetForces(_owner);
  float f1 = end.GetForces(_owner);
  float deltaForce = (f1 - f0) / (f0 != 0 ? f0 : 1);
  int b0 = static_cast<int>(start.GetMyBuildings(_owner).size());
  int b1 = static_cast<int>(end.GetMyBuildings(_owner).size());
  float deltaBuildings = static_cast<float>(b1 - b0) / static_cast<float>(b0 != 0 ? b0 : 1);
  float score = deltaForce * _preset.ForcesBalanceFactor() + deltaBuildings * _preset.BuildingsBalanceFactor();
  if (targetReachTime != -1) {
    // Earlier arrival gives more: reached at 1 of 4 gives 0.75. The absolute value makes the boost
    // raise negative scores too: -2 with a factor of 0.5 becomes -1.25.
    float boost = 1 - Quarnel::Extensions::MathExtensions::Remap(targetReachTime, 0, end.Timestamp(), 0, 1);
    score += boost * std::fabs(score) * _preset.TargetReachedTimeBoost();
  }
  return score;
}

}  // namespace PlannerTesting
