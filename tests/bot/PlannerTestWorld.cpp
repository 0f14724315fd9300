/*
 * Builds small battles by hand for the planner tests. Buildings must be added first, since groups
 * and paths look them up by index, and the State and queries are then made from the finished
 * lists.
 */
#include "PlannerTestWorld.h"

#include "bot/PathTrack.h"

namespace PlannerTesting {

// From (0,0,0) to (10,0,0) with halfWidth 0.5, the fan opens at x 0.5 and closes at x 9.5, with
// edges at y 0.5 and -0.5. The ends must lie more than twice halfWidth apart, or the far pair
// would come before the near one.
PathArray StraightPath(engine::Vec3 from, engine::Vec3 to, float halfWidth) {
  engine::Vec3 d = (to - from).Normalized();
  // The direction turned by a quarter in the xy plane; z plays no part in the width.
  engine::Vec3 across{-d.y * halfWidth, d.x * halfWidth, 0};
  engine::Vec3 near = from + d * halfWidth;
  engine::Vec3 far = to - d * halfWidth;
  auto nodes = std::make_shared<std::vector<PathNode>>();
  nodes->push_back({from, from, {}});
  nodes->push_back({near + across, near - across, {}});
  nodes->push_back({far + across, far - across, {}});
  nodes->push_back({to, to, {}});
  return nodes;
}

BuildingModel& TestWorld::Add(PlayerType owner, float population, engine::Vec3 position) {
  BuildingModel b;
  b.Owner = owner;
  b.Id = static_cast<int>(Buildings.size());
  b.CurrentPopulation = population;
  b.SpawnLimit = 60;
  b.FighterSpeed = 5;
  b.Position = position;
  b.LastActionTimestamp = -10;
  b.BurstDelay = 0.25f;
  b.BurstWidth = 0.5f;
  Buildings.push_back(b);
  // The reference points into the vector, so it is good only until the next Add.
  return Buildings.back();
}

GroupModel& TestWorld::AddLiveGroup(PlayerType owner, float amount, int source, int target, float travelled) {
  const BuildingModel& from = Buildings[static_cast<size_t>(source)];
  const BuildingModel& to = Buildings[static_cast<size_t>(target)];
  GroupModel g;
  g.Owner = owner;
  g.Speed = from.FighterSpeed;
  g.Amount = amount;
  g.Path = PathTrack::CentreLine(*StraightPath(from.Position, to.Position, from.BurstWidth));
  g.Source = source;
  g.Target = target;
  // A test that wants a group still drawing from its source raises this afterwards.
  g.TargetAmount = 0;
  g.LastBurstTimestamp = -1;
  g.Init(-1, travelled, from.BurstDelay, from.BurstWidth);
  Groups.push_back(g);
  return Groups.back();
}

std::shared_ptr<const LevelQueries> TestWorld::Queries() const {
  const std::vector<BuildingModel>& buildings = Buildings;
  auto path = [&buildings](int s, int t) {
    const BuildingModel& from = buildings[static_cast<size_t>(s)];
    return StraightPath(from.Position, buildings[static_cast<size_t>(t)].Position, from.BurstWidth);
  };
  return std::make_shared<const LevelQueries>(
      LevelQueries::Capture(static_cast<int>(Buildings.size()), path, CaptureGrowth));
}

}  // namespace PlannerTesting
