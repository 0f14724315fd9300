#pragma once
// Small battles for planner tests: buildings, straight paths between them and the
// capture growth, built the way the snapshot builds them.
#include <functional>
#include <memory>
#include <vector>

#include "bot/BuildingModel.h"
#include "bot/GroupModel.h"
#include "bot/LevelQueries.h"
#include "bot/State.h"

namespace PlannerTesting {

using namespace Quarnel::Bot::V3;

// Four nodes as the path holder lays them out: from the sender's centre, fanned to the
// full width, parallel, and closed again before the target's centre.
PathArray StraightPath(engine::Vec3 from, engine::Vec3 to, float halfWidth);

struct TestWorld {
  std::vector<BuildingModel> Buildings;
  std::vector<GroupModel> Groups;
  // Growth a building gets when captured; by default rate 1, limit 60 for everyone.
  std::function<StateInfo(int buildingId, PlayerType player)> CaptureGrowth = [](int, PlayerType) {
    return StateInfo{1, 60};
  };

  // Appends a building with Id = its index and test defaults (no growth, limit 60,
  // speed 5, bursts of 0.25 s, width 0.5).
  BuildingModel& Add(PlayerType owner, float population, engine::Vec3 position);
  // A live group from `source` to `target` that has travelled `travelled` units.
  GroupModel& AddLiveGroup(PlayerType owner, float amount, int source, int target, float travelled);

  std::shared_ptr<const LevelQueries> Queries() const;
  State MakeState() const { return State(Buildings, Groups, 0); }
};

}  // namespace PlannerTesting
