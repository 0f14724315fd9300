/*
 * Copies live buildings and groups into the planner's models, and records the paths and growth the
 * planner will ask for. Both parts are tied together by building index: MakeGroupModel turns
 * references into indices through GetBuildingId, and the lookups in CaptureQueries turn indices
 * back into buildings. GenerateStartState and CaptureQueries must therefore be given the same
 * building array in the same order.
 */
#include "bot/BattleSnapshot.h"

#include "battle/Building.h"
#include "battle/Fighter.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace Quarnel::Bot::V3 {

namespace {
constexpr const char* SOURCE = "BattleSnapshot";

// A live group draws nothing more from its source and has no wave pending.
constexpr float LIVE_TARGET_AMOUNT = 0;
constexpr float LIVE_LAST_BURST = -1;

std::string NameOf(const engine::Ref<Building>& building) {
  return building ? building->gameObject().name() : std::string("<none>");
}
}  // namespace

State BattleSnapshot::GenerateStartState(const Buildings& buildings, const Groups& groups, float now) {
  std::vector<BuildingModel> models;
  models.reserve(buildings.size());
  for (size_t i = 0; i < buildings.size(); ++i) {
    int id = static_cast<int>(i);
    if (buildings[i]) {
      models.push_back(MakeBuildingModel(*buildings[i], id, now));
    } else {
      BuildingModel gone;
      gone.Id = id;
      models.push_back(gone);
    }
  }
  std::vector<GroupModel> groupModels;
  groupModels.reserve(groups.size());
  // Empty entries are dropped here, so a group model's position need not match its index in
  // `groups`.
  for (const auto& group : groups)
    if (group) groupModels.push_back(MakeGroupModel(*group, buildings, now));
  return State(std::move(models), std::move(groupModels), 0);
}

BuildingModel BattleSnapshot::MakeBuildingModel(const Building& building, int id, float now) {
  StateInfo growth = building.CurrentStateInfo();
  engine::Ref<Fighter> fighter = building.Fighter();
  BuildingModel model;
  model.Owner = building.Owner();
  model.SpawnRate = growth.SpawnRate;
  model.SpawnLimit = growth.SpawnLimit;
  model.AttackRate = 0;  // towers are left to the live battle
  model.AttackRadius = 0;
  model.Id = id;
  model.CurrentPopulation = building.CurrentPopulation();
  // A building without a fighter gets speed 0 instead of a null dereference.
  model.FighterSpeed = fighter ? fighter->Speed() : 0.f;
  model.Position = building.transform().position();
  // Shifted so that the snapshot's moment is 0, matching the state time: a block at 97 seen at 100
  // becomes -3.
  model.LastActionTimestamp = building.LastBlockTimestamp() - now;
  model.BurstDelay = building.BurstDelay();
  model.BurstWidth = building.BurstWidth();
  return model;
}

GroupModel BattleSnapshot::MakeGroupModel(const FighterGroup& group, const Buildings& buildings, float now) {
  GroupModel model;
  model.Owner = group.Owner();
  model.Speed = group.Speed();
  model.Amount = static_cast<float>(group.Amount());
  model.Path = group.Path();
  model.Target = GetBuildingId(buildings, group.Target());
  model.Source = GetBuildingId(buildings, group.Source());
  model.TargetAmount = LIVE_TARGET_AMOUNT;
  model.LastBurstTimestamp = LIVE_LAST_BURST;
  // Distance since the start, taking the speed as constant: a group that started at 10 with speed
  // 2 has covered 6 by time 13.
  float travelled = (now - group.StartTimestamp()) * group.Speed();
  model.Init(group.StartTimestamp(), travelled, group.BurstDelay(), group.BurstWidth());
  return model;
}

int BattleSnapshot::GetBuildingId(const Buildings& buildings, const engine::Ref<Building>& building) {
  if (building)
    for (size_t i = 0; i < buildings.size(); ++i)
      if (buildings[i] == building) return static_cast<int>(i);
  engine::Log::Error(SOURCE, fmt::format("Building not exist: {0}", NameOf(building)));
  return -1;
}

std::shared_ptr<const LevelQueries> BattleSnapshot::CaptureQueries(const Buildings& buildings) {
  // Both lambdas hold `buildings` by reference, so they must not outlive this call. When either
  // end is gone, the pair gets an empty path.
  auto path = [&buildings](int source, int target) -> PathArray {
    const auto& from = buildings[static_cast<size_t>(source)];
    const auto& to = buildings[static_cast<size_t>(target)];
    return from && to ? from->GetPath(*to) : PathArray();
  };
  auto attacked = [&buildings](int id, PlayerType player) {
    const auto& building = buildings[static_cast<size_t>(id)];
    return building ? building->AttackedStateInfo(player) : StateInfo{};
  };
  return std::make_shared<const LevelQueries>(
      LevelQueries::Capture(static_cast<int>(buildings.size()), path, attacked));
}

}  // namespace Quarnel::Bot::V3
