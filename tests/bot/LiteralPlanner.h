/*
 * Plays a command forward from a start State and scores the outcome. States go in by const
 * reference and come back as new values, while the private steps edit the working lists in place
 * through references. No method changes the planner: owner, preset and queries are fixed at
 * construction, so nothing learned from one command can leak into the next.
 */
#pragma once
// The planner's simulation written out plainly, step by step, copying both lists every
// step: the reference the fast simulator must match bit for bit. Test code only.
#include <vector>

#include "bot/BotPresetV3.h"
#include "bot/Command.h"
#include "bot/CommandScore.h"
#include "bot/LevelQueries.h"
#include "bot/State.h"

namespace PlannerTesting {

using namespace Quarnel::Bot::V3;

class LiteralPlanner {
 public:
  LiteralPlanner(PlayerType owner, const BotPresetV3& preset, const LevelQueries& queries)
      : _owner(owner), _preset(preset), _queries(queries) {}

  // Generates the commands of `start` and scores each, in command order.
  std::vector<CommandScore> ScoreAll(const State& start, std::vector<Command>* commands = nullptr) const;
  float CalculateCommandScore(const State& start, const Command& command, float duration, float step) const;

  State ExecuteCommand(const State& state, const Command& command) const;
  State TraceState(const State& state, float step) const;

 private:
  // Takes both lists by value, so the steps below can edit them without touching the State they
  // came from.
  State Move(std::vector<BuildingModel> buildings, std::vector<GroupModel> groups, float timestamp,
             const Command& command) const;
  void CalculateGroupsMoving(std::vector<BuildingModel>& buildings, std::vector<GroupModel>& groups,
                             float step) const;
  float CalculateTowersIntersectionAmount(const std::vector<BuildingModel>& buildings, const GroupModel& group,
                                          float step) const;
  float CalculateGroupsIntersectionAmount(const std::vector<GroupModel>& groups, const GroupModel& group) const;
  void CalculateBuildingsToGroupAmount(std::vector<BuildingModel>& buildings, std::vector<GroupModel>& groups,
                                       float t) const;
  void CalculateGroupToBuildingsAmount(std::vector<BuildingModel>& buildings, std::vector<GroupModel>& groups,
                                       float t) const;
  void UpdateSpawnBuildings(std::vector<BuildingModel>& buildings, float t, float step) const;
  bool IsTargetReached(const State& state, const Command& command) const;
  float CalculateStateScore(const State& start, const State& end, float targetReachTime) const;

  PlayerType _owner;
  BotPresetV3 _preset;
  // Kept by reference, unlike the preset, which is copied: the LevelQueries must outlive the
  // planner, so don't construct it from a temporary.
  const LevelQueries& _queries;
};

}  // namespace PlannerTesting
