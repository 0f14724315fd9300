/*
 * Checks the sums, filters and copies of State on one small battle with known numbers. ThreeSides
 * builds the battle afresh for each test that needs it, so no test sees another's changes.
 */
#include <gtest/gtest.h>

#include "PlannerTestWorld.h"

namespace {

using namespace PlannerTesting;

TestWorld ThreeSides() {
  TestWorld w;
  // The rate is set through the returned reference at once, before the next Add can move the list.
  w.Add(PlayerType::Second, 10, {0, 0, 0}).SpawnRate = 1;
  w.Add(PlayerType::First, 7, {5, 0, 0}).SpawnRate = 2;
  w.Add(PlayerType::Second, 60, {0, 5, 0}).SpawnRate = 4;  // full: no growth counted
  w.Add(PlayerType::Neutral, 3, {5, 5, 0});
  w.AddLiveGroup(PlayerType::Second, 4.5f, 0, 1, 1);
  w.AddLiveGroup(PlayerType::First, 2, 1, 0, 1);
  return w;
}

TEST(PlannerState, ForcesCountHomeAndTheWay) {
  State s = ThreeSides().MakeState();
  // Buildings 0 and 2 give 70 and the group on its way 4.5, so 74.5 in all. The full building
  // counts here, though not in the spawn sum.
  EXPECT_FLOAT_EQ(s.GetForces(PlayerType::Second), 10 + 60 + 4.5f);
  EXPECT_FLOAT_EQ(s.GetForces(PlayerType::First), 7 + 2);
  EXPECT_FLOAT_EQ(s.GetForces(PlayerType::Fifth), 0);
  EXPECT_FLOAT_EQ(State().GetForces(PlayerType::Second), 0);
}

TEST(PlannerState, SpawnCountsOnlyBuildingsBelowTheirLimit) {
  State s = ThreeSides().MakeState();
  // Building 2 stands at its limit of 60, so its rate of 4 is left out: 1, not 5.
  EXPECT_FLOAT_EQ(s.CalculateMySpawn(PlayerType::Second), 1);
  EXPECT_FLOAT_EQ(s.CalculateMySpawn(PlayerType::First), 2);
}

TEST(PlannerState, MineAndNotMineKeepListOrder) {
  State s = ThreeSides().MakeState();
  auto mine = s.GetMyBuildings(PlayerType::Second);
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0].Id, 0);
  EXPECT_EQ(mine[1].Id, 2);
  auto others = s.GetNotMy(PlayerType::Second);
  // Neutral buildings count as not mine, along with the enemy's.
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].Id, 1);
  EXPECT_EQ(others[1].Id, 3);
}

TEST(PlannerState, StartsWithoutAReachTime) {
  State s = ThreeSides().MakeState();
  EXPECT_EQ(s.TargetReachTime(), State::NOT_DEFINED);
  EXPECT_EQ(State().TargetReachTime(), State::NOT_DEFINED);
  s.SetTargetReachTime(1.5f);
  EXPECT_EQ(s.TargetReachTime(), 1.5f);
}

// Edits every kind of data taken from a copy, then looks at the original: the building and group
// lists, a group's progress on its path and the reach time must all be its own.
TEST(PlannerState, ACopyNeverSharesAWrittenField) {
  State original = ThreeSides().MakeState();
  State copy = original;
  copy.SetTargetReachTime(2);
  std::vector<BuildingModel> buildings = copy.CopyBuildings();
  std::vector<GroupModel> groups = copy.CopyGroups();
  buildings[0].CurrentPopulation = 99;
  buildings[0].Owner = PlayerType::First;
  groups[0].Amount = 0;
  // Far past the end of a path between buildings 5 apart, so shared progress would show as a
  // reached end in the original.
  groups[0].AccumPath(100);
  State changed(buildings, groups, 1);

  EXPECT_FLOAT_EQ(original.Buildings()[0].CurrentPopulation, 10);
  EXPECT_EQ(original.Buildings()[0].Owner, PlayerType::Second);
  EXPECT_FLOAT_EQ(original.Groups()[0].Amount, 4.5f);
  EXPECT_FALSE(original.Groups()[0].IsReachedEnd());
  EXPECT_EQ(original.TargetReachTime(), State::NOT_DEFINED);
  // The edits went to lists taken out of the copy, so the copy itself still equals the original.
  EXPECT_EQ(copy.Buildings(), original.Buildings());
  EXPECT_FLOAT_EQ(changed.Buildings()[0].CurrentPopulation, 99);
}

}  // namespace
