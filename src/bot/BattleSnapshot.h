#pragma once
// Freezes the live battle into the planner's value records, on the main thread, so the
// planner's worker never touches a live object.
//
// Buildings are named by their index in the bot's building array: model i is building
// i. A building that is gone by now stays in its place as an all-zero neutral model,
// so the indices of the others still hold.
#include <memory>
#include <vector>

#include "battle/FighterGroup.h"
#include "bot/BuildingModel.h"
#include "bot/GroupModel.h"
#include "bot/LevelQueries.h"
#include "bot/State.h"

class Building;

namespace Quarnel::Bot::V3 {

class BattleSnapshot {
 public:
  using Buildings = std::vector<engine::Ref<Building>>;
  using Groups = std::vector<std::shared_ptr<FighterGroup>>;

  BattleSnapshot() = delete;

  // The start state at `now` (the game clock): every building in array order, then
  // every live group in the order given; state time 0.
  static State GenerateStartState(const Buildings& buildings, const Groups& groups, float now);
  static BuildingModel MakeBuildingModel(const Building& building, int id, float now);
  static GroupModel MakeGroupModel(const FighterGroup& group, const Buildings& buildings, float now);
  // The index of `building` in `buildings`; -1 and an error "Building not exist" when
  // it is not there (which fails the calculation that uses it).
  static int GetBuildingId(const Buildings& buildings, const engine::Ref<Building>& building);

  // Paths between every pair of buildings and the growth each would have under every
  // side, read now from the live level. Both stay fixed while a stage is played.
  static std::shared_ptr<const LevelQueries> CaptureQueries(const Buildings& buildings);
};

}  // namespace Quarnel::Bot::V3
