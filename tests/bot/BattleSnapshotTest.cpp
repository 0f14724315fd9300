/*
 * Checks how a live battle is turned into the start state and the level queries that the bot plans
 * with. Tests set up real buildings and sends in a small scene, take a snapshot and compare its
 * models with the live objects. A building's id is its position in the array passed in, and groups
 * name their source and target by these ids, so the array's order and length must carry over
 * unchanged. Building action times are stored relative to the moment of the snapshot, which
 * becomes time 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BotBattleScene.h"
#include "battle/BuildingBalanceService.h"
#include "battle/PathHolder.h"
#include "battle/Population.h"
#include "bot/BattleSnapshot.h"
#include "engine/Log.h"

namespace {

using namespace BotTesting;
using Quarnel::Bot::V3::BattleSnapshot;
using Quarnel::Bot::V3::BuildingModel;
using Quarnel::Bot::V3::GroupModel;
using Quarnel::Bot::V3::State;

// Growth that tells the sides apart, so a lookup for the wrong side shows.
class PerSideBalance : public IBuildingBalance {
 public:
  float GetPopulationRate(PlayerType p) const override { return 1 + static_cast<float>(p); }
  // Each side gets its own limit: 50 for PlayerType::Second means 40 + 5 x 2.
  float GetBuildingPopulationLimit(PlayerType p) const override { return 40 + 5 * static_cast<float>(p); }
  float GetStartPopulation(PlayerType) const override { return 0; }
};

class BattleSnapshotTest : public ::testing::Test {
 protected:
  // Bound before a test adds buildings, because these are adopted with this container.
  BattleSnapshotTest() { world.container.Bind(balanceService); }

  // Members are built from top to bottom: the service needs `balance`, and the world goes first at
  // the end, while both still stand.
  PerSideBalance balance;
  BuildingBalanceService balanceService{balance};
  BotBattleScene world;
};

TEST_F(BattleSnapshotTest, EveryBuildingBecomesAModelInArrayOrder) {
  Building& a = world.AddBuilding("A", {1, 2, 0}, PlayerType::Second, 12, 1.5f);
  Building& b = world.AddBuilding("B", {-3, 4, 0}, PlayerType::First, 7);
  world.StepSeconds(1);
  // Leaves 10 of 12. Growth is off in this world, so the number holds until the snapshot.
  a.RemovePopulation(2);  // blocks its growth now
  float blocked = world.Now();
  world.StepSeconds(0.5f);
  float now = world.Now();

  State state = BattleSnapshot::GenerateStartState(world.Buildings(), {}, now);
  EXPECT_EQ(state.Timestamp(), 0);
  EXPECT_TRUE(state.Groups().empty());
  ASSERT_EQ(state.Buildings().size(), 2u);
  const BuildingModel& m = state.Buildings()[0];
  EXPECT_EQ(m.Owner, PlayerType::Second);
  EXPECT_EQ(m.SpawnRate, balance.GetPopulationRate(PlayerType::Second));
  EXPECT_EQ(m.SpawnLimit, balance.GetBuildingPopulationLimit(PlayerType::Second));
  EXPECT_EQ(m.AttackRate, 0);
  EXPECT_EQ(m.AttackRadius, 0);
  EXPECT_EQ(m.Id, 0);
  EXPECT_EQ(m.CurrentPopulation, 10);
  EXPECT_EQ(m.SpawnLimit, 50);
  EXPECT_EQ(m.FighterSpeed, 4);  // the fighter template's
  EXPECT_EQ(m.Position, (engine::Vec3{1, 2, 0}));
  // The removal was half a second before the snapshot, so the model holds -0.5: an action in the
  // past of a state that starts at 0.
  EXPECT_FLOAT_EQ(m.LastActionTimestamp, blocked - now);
  EXPECT_LT(m.LastActionTimestamp, 0);
  EXPECT_EQ(m.BurstDelay, a.BurstDelay());
  // The burst width follows the scale of 1.5 that the building was given.
  EXPECT_EQ(m.BurstWidth, 1.5f);
  const BuildingModel& h = state.Buildings()[1];
  EXPECT_EQ(h.Id, 1);
  EXPECT_EQ(h.Owner, PlayerType::First);
  EXPECT_EQ(h.SpawnRate, balance.GetPopulationRate(PlayerType::First));
  EXPECT_EQ(h.CurrentPopulation, 7);
  EXPECT_EQ(h.Position, b.transform().position());
}

TEST_F(BattleSnapshotTest, AGroupOnTheWayIsPlacedByTheTimeItHasWalked) {
  Building& a = world.AddBuilding("A", {0, 0, 0}, PlayerType::Second, 12);
  Building& t = world.AddBuilding("T", {20, 0, 0}, PlayerType::Neutral, 3);
  // With T first, T has id 0 and A id 1, although A was created earlier.
  std::vector<engine::Ref<Building>> order{t, a};  // ids follow the bot's array, not creation
  a.SendTo(t);
  world.StepSeconds(0.75f);
  auto groups = world.Groups().GetActiveGroups();
  ASSERT_EQ(groups.size(), 1u);
  const FighterGroup& live = *groups[0];
  float now = world.Now();

  State state = BattleSnapshot::GenerateStartState(order, groups, now);
  ASSERT_EQ(state.Groups().size(), 1u);
  const GroupModel& g = state.Groups()[0];
  EXPECT_EQ(g.Owner, PlayerType::Second);
  EXPECT_EQ(g.Speed, live.Speed());
  EXPECT_EQ(g.Amount, static_cast<float>(live.Amount()));
  EXPECT_GT(g.Amount, 5);  // a few waves are out
  EXPECT_EQ(g.Path, live.Path());  // shared, not copied
  EXPECT_EQ(g.Source, 1);
  EXPECT_EQ(g.Target, 0);
  EXPECT_EQ(g.TargetAmount, 0);
  EXPECT_EQ(g.LastBurstTimestamp, -1);
  // Kept on the live clock, unlike a building's last action, which is shifted.
  EXPECT_EQ(g.CreationTimestamp, live.StartTimestamp());
  // Walking is counted from the group's latest wave. That one left 0.5 s after the order and the
  // snapshot is at 0.75 s, so at speed 4 the group stands 1 along a path of 20.
  EXPECT_FLOAT_EQ(g.AccumulatedLen(), (now - live.StartTimestamp()) * live.Speed());
  EXPECT_FLOAT_EQ(g.MaxLen(), 20);
  EXPECT_FALSE(g.IsReachedEnd());
  EXPECT_EQ(g.SegmentLen, a.BurstWidth());
  EXPECT_EQ(g.BurstDelay, a.BurstDelay());
}

TEST_F(BattleSnapshotTest, AGroupThatHasWalkedPastItsPathStandsAtItsEnd) {
  Building& a = world.AddBuilding("A", {0, 0, 0}, PlayerType::Second, 2);
  Building& t = world.AddBuilding("T", {1, 0, 0}, PlayerType::Neutral, 30);
  a.SendTo(t);
  auto groups = world.Groups().GetActiveGroups();
  // Only the time passed in is moved ahead, and the scene is not stepped. The group is thus still
  // in the table while its computed walk is far longer than the path of 1.
  State state = BattleSnapshot::GenerateStartState(world.Buildings(), groups, world.Now() + 100);
  ASSERT_EQ(state.Groups().size(), 1u);
  EXPECT_TRUE(state.Groups()[0].IsReachedEnd());
}

TEST_F(BattleSnapshotTest, AGroupFromABuildingTheBotDoesNotKnowIsReported) {
  Building& a = world.AddBuilding("A", {0, 0, 0}, PlayerType::Second, 10);
  Building& stranger = world.AddBuilding("Stranger", {5, 0, 0}, PlayerType::Third, 10);
  stranger.SendTo(a);
  engine::LogCapture log;
  // Only A is in the array, while the group table still holds the stranger's send. The group is
  // kept with source -1 so that its arrival at A is not lost, and the unknown building is logged.
  State state = BattleSnapshot::GenerateStartState({a}, world.Groups().GetActiveGroups(), world.Now());
  ASSERT_EQ(state.Groups().size(), 1u);
  EXPECT_EQ(state.Groups()[0].Source, -1);
  EXPECT_EQ(state.Groups()[0].Target, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BattleSnapshot] Building not exist: Stranger"));
}

TEST_F(BattleSnapshotTest, AGoneBuildingKeepsItsPlaceAsAnEmptyNeutralModel) {
  world.AddBuilding("A", {0, 0, 0}, PlayerType::Second, 10);
  Building& gone = world.AddBuilding("Gone", {5, 0, 0}, PlayerType::Third, 10);
  world.AddBuilding("C", {9, 0, 0}, PlayerType::First, 4);
  world.scene.Destroy(gone.gameObject());
  // After this frame the entry in the world's list is an empty reference, but the list keeps its
  // length.
  world.Step();
  State state = BattleSnapshot::GenerateStartState(world.Buildings(), {}, world.Now());
  ASSERT_EQ(state.Buildings().size(), 3u);
  // Default values plus the id. Dropping the entry instead would shift C from 2 to 1 and break the
  // match between ids and array positions.
  BuildingModel empty;
  empty.Id = 1;
  EXPECT_EQ(state.Buildings()[1], empty);
  EXPECT_EQ(state.Buildings()[2].Id, 2);
  EXPECT_EQ(state.Buildings()[2].CurrentPopulation, 4);
}

TEST_F(BattleSnapshotTest, QueriesHoldEveryPathAndTheGrowthUnderEverySide) {
  Building& a = world.AddBuilding("A", {0, 0, 0}, PlayerType::Second, 10);
  Building& b = world.AddBuilding("B", {6, 0, 0}, PlayerType::First, 10);
  Building& c = world.AddBuilding("C", {0, 6, 0}, PlayerType::Neutral, 10);
  std::vector<engine::Ref<Building>> all{a, b, c};
  auto queries = BattleSnapshot::CaptureQueries(all);
  ASSERT_EQ(queries->BuildingCount(), 3);
  for (int s = 0; s < 3; ++s)
    for (int t = 0; t < 3; ++t) {
      if (s == t) continue;
      // All six ordered pairs are compared, so each direction has its own entry. A building has no
      // path to itself.
      EXPECT_EQ(queries->GetPath(s, t), all[s]->GetPath(*all[t])) << s << " to " << t;
      ASSERT_TRUE(queries->GetPath(s, t));
    }
  // C is neutral, but its growth is stored for whichever side may hold it later. The balance gives
  // each side different numbers, so an answer for the wrong side would not match.
  for (PlayerType side : ALL_PLAYER_TYPES)
    EXPECT_EQ(queries->AttackedStateInfo(2, side), c.AttackedStateInfo(side)) << PlayerTypeName(side);
  // Kept paths survive the live cache being rebuilt.
  a.GetPathHolder()->ClearAllCache();
  // The queries share ownership of the path, so its four points stay after the building has
  // dropped its own copy.
  EXPECT_EQ(queries->GetPath(0, 1)->size(), 4u);
}

}  // namespace
