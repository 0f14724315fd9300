/*
 * Exercises how a building sends its population out as waves of at most five fighters, a quarter
 * second apart. The fixture places three buildings with different owners, and a subscription
 * records each created fighter with its time, target and lane step. A test sets the sender's
 * population and calls SendTo, which releases the first wave before it returns. It then steps the
 * scene and compares the recorded spawns, the units left at home and the groups table with what
 * the order should have done.
 */
#include <gtest/gtest.h>

#include <map>

#include "BattleFixture.h"

using namespace battle_test;

namespace {

class SpawnerTest : public BattleFixture {
 protected:
  SpawnerTest() {
    match.started = false;  // no growth: buildings keep exactly what a test gives them
    a = &AddBuilding("A", {0, 0, 0}, PlayerType::First);
    b = &AddBuilding("B", {10, 0, 0}, PlayerType::Second);
    c = &AddBuilding("C", {0, 10, 0}, PlayerType::Third);
    // Paths are generated only once all three buildings exist, and a frame runs before a test sets
    // any population.
    GeneratePaths();
    Step();
  }

  struct Spawn {
    float time;
    Building* target;
    float step;
    engine::Ref<Fighter> fighter;
  };
  // Waves as (seconds after `start`, fighters in that wave).
  std::map<float, int> WavesSince(float start) const {
    std::map<float, int> waves;
    // Fighters of one wave are created in the same frame, so their differences to `start` are
    // identical floats and share a key. A missing key starts at 0.
    for (const Spawn& s : spawns) ++waves[s.time - start];
    return waves;
  }

  Building* a = nullptr;
  Building* b = nullptr;
  Building* c = nullptr;
  std::vector<Spawn> spawns;
  // Declared after `spawns`, so it is destroyed first and the handler does not outlive the vector
  // it fills.
  engine::Subscription onCreated = Fighter::FighterCreated(scene).Subscribe([this](Fighter& f) {
    spawns.push_back({Now(), f.Target().Get(), f.Step(), engine::Ref<Fighter>(f)});
  });
};

TEST(SpawnerSteps, AWaveFillsTheCentreFirstThenAlternatesOutwards) {
  // Lanes lie a quarter apart around the centre 0.5: one up, one down, then the two edges 1 and 0.
  const float expected[5] = {0.5f, 0.75f, 0.25f, 1.0f, 0.0f};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Spawner::StepOf(i), expected[i]) << i;
}

TEST_F(SpawnerTest, AnOrderOfTwelveLeavesAsWavesOfFiveFiveAndTwo) {
  a->GetPopulation()->SetCurrentPopulation(12);
  float start = Now();
  a->SendTo(*b);
  // The last two fighters leave at 0.5 s, yet the order stays open until the next wave time. The
  // bound of 0.74 s keeps the check inside that span.
  while (Now() - start < 0.74f) {
    EXPECT_TRUE(a->GetSpawner()->IsSending()) << Now() - start;
    Step();
  }
  Step();
  EXPECT_FALSE(a->GetSpawner()->IsSending()) << "ends at 0.75 s, finding nothing more to send";
  EXPECT_EQ(WavesSince(start), (std::map<float, int>{{0.f, 5}, {0.25f, 5}, {0.5f, 2}}));
  EXPECT_EQ(a->CurrentPopulation(), 0);
  for (const Spawn& s : spawns) EXPECT_EQ(s.target, b);
}

TEST_F(SpawnerTest, AWaveOfThreeUsesTheCentreAndTheTwoInnerLanes) {
  a->GetPopulation()->SetCurrentPopulation(3);
  a->SendTo(*b);
  // No frame has run since SendTo, so these three come from the wave it released itself.
  ASSERT_EQ(spawns.size(), 3u);
  EXPECT_EQ(spawns[0].step, 0.5f);
  EXPECT_EQ(spawns[1].step, 0.75f);
  EXPECT_EQ(spawns[2].step, 0.25f);
}

TEST_F(SpawnerTest, FightersTakeTheSendersScaleAndSpeedAndFaceTheTarget) {
  Building& big = AddBuilding("Big", {0, -10, 0}, PlayerType::First, 2);
  // Big was added after the fixture made its paths, so they are made again before it can send.
  GeneratePaths();
  Step();
  big.GetPopulation()->SetCurrentPopulation(1);
  big.SendTo(*c);
  ASSERT_EQ(spawns.size(), 1u);
  Fighter& f = *spawns[0].fighter;
  EXPECT_EQ(f.transform().localScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_FLOAT_EQ(f.Speed(), 6) << "NORMAL_SPEED x scale";
  EXPECT_EQ(f.transform().position(), (engine::Vec3{0, -10, 0}));
  // Big stands at y = -10 and C at y = 10, so the way leads straight up, which is 90 degrees from
  // the x axis.
  EXPECT_NEAR(f.transform().rotation().EulerAngles().z, 90, 1e-3) << "x axis towards the target";
  EXPECT_FLOAT_EQ(big.BurstDelay(), 0.25f) << "the same for any non-zero scale";
}

TEST_F(SpawnerTest, AnEmptyOrderCreatesOneEmptyGroupAndEndsAtOnce) {
  // No test population was set, so the order covers 0 units. A group is still registered, but
  // there is no wave to wait for.
  a->SendTo(*b);
  EXPECT_FALSE(a->GetSpawner()->IsSending());
  auto groups = Groups().GetActiveGroups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->Amount(), 0);
  EXPECT_TRUE(spawns.empty());
}

TEST_F(SpawnerTest, ASecondOrderReplacesTheFirstWithTheCurrentPopulation) {
  a->GetPopulation()->SetCurrentPopulation(12);
  float start = Now();
  a->SendTo(*b);
  StepSeconds(0.1f);
  // The first order has sent 5 of 12. The new one covers the remaining 7: 5 leave at once, at 0.1
  // s, and 2 at 0.35 s. Nothing leaves at 0.25 s, when the first order's next wave was due.
  a->SendTo(*c);  // 7 left at home
  StepSeconds(1);
  int toB = 0, toC = 0;
  for (const Spawn& s : spawns) (s.target == b ? toB : toC) += 1;
  EXPECT_EQ(toB, 5);
  EXPECT_EQ(toC, 7);
  auto waves = WavesSince(start);
  EXPECT_EQ(waves.size(), 3u) << "0 s, then 0.1 s and 0.35 s for the new order";
  EXPECT_EQ(Groups().GetActiveGroups().size(), 2u) << "one group per order";
}

TEST_F(SpawnerTest, EveryWaveBlocksGrowthAndLeavesGrownUnitsHome) {
  a->GetPopulation()->SetCurrentPopulation(7);
  a->SendTo(*b);
  EXPECT_EQ(a->LastBlockTimestamp(), Now());
  // The order was fixed at 7, and 2 of them are still at home. With 3 more the building holds 5, a
  // full wave, but only the 2 that belong to the order may go.
  a->GetPopulation()->Add(3);  // grown during the order
  StepSeconds(0.25f);
  EXPECT_EQ(a->LastBlockTimestamp(), Now());
  StepSeconds(1);
  EXPECT_EQ(spawns.size(), 7u);
  EXPECT_EQ(a->CurrentPopulation(), 3);
}

TEST_F(SpawnerTest, AWaveTakesOnlyWhatIsLeftAndAnEmptyBuildingEndsTheOrder) {
  a->GetPopulation()->SetCurrentPopulation(12);
  a->SendTo(*b);
  // The order still wants 7, but only 2 are at home. The wave at 0.25 s takes those 2, for 5 + 2 =
  // 7 in total, and the one at 0.5 s finds nobody and closes the order.
  a->GetPopulation()->SetCurrentPopulation(2);  // lost units meanwhile
  StepSeconds(0.25f);
  EXPECT_EQ(spawns.size(), 7u);
  EXPECT_TRUE(a->GetSpawner()->IsSending());
  StepSeconds(0.25f);
  EXPECT_FALSE(a->GetSpawner()->IsSending()) << "the wave found the building empty";
  EXPECT_EQ(spawns.size(), 7u);
}

TEST_F(SpawnerTest, CapturingTheSenderEndsItsOrderAndFightersOutKeepTheirSide) {
  a->GetPopulation()->SetCurrentPopulation(12);
  a->SendTo(*b);
  // With nobody at home, a single foreign fighter is enough to change the owner.
  a->GetPopulation()->SetCurrentPopulation(0);
  a->TryOccupy(SpawnFighter(PlayerType::Third, {}));
  ASSERT_EQ(a->Owner(), PlayerType::Third);
  StepSeconds(1);
  int fromA = 0;
  for (const Spawn& s : spawns)
    if (s.target == b) {
      ++fromA;
      ASSERT_TRUE(s.fighter);
      EXPECT_EQ(s.fighter->Owner(), PlayerType::First);
    }
  EXPECT_EQ(fromA, 5) << "only the first wave left";
  // The 7 units not yet sent are struck from the order instead of waiting for the new owner.
  EXPECT_EQ(a->GetSpawner()->TargetAmount(), 0);
}

TEST_F(SpawnerTest, AnOrderIsOneGroupThatCountsItsLivingFighters) {
  a->GetPopulation()->SetCurrentPopulation(7);
  a->SendTo(*b);
  // By 0.3 s both waves are out, 5 at once and 2 at 0.25 s, so the group's start time has moved on
  // to the second wave.
  StepSeconds(0.3f);
  auto groups = Groups().GetActiveGroups();
  ASSERT_EQ(groups.size(), 1u);
  const FighterGroup& group = *groups[0];
  EXPECT_EQ(group.Amount(), 7);
  EXPECT_EQ(group.Owner(), PlayerType::First);
  EXPECT_EQ(group.Target(), engine::Ref<Building>(*b));
  EXPECT_EQ(group.Source(), engine::Ref<Building>(*a));
  EXPECT_EQ(group.Speed(), 5) << "the template's speed value";
  EXPECT_FLOAT_EQ(group.BurstDelay(), 0.25f);
  EXPECT_FLOAT_EQ(group.BurstWidth(), 1);
  ASSERT_EQ(group.Path()->size(), 4u);
  EXPECT_NEAR(group.GetPathLen(), 10, 1e-4);
  EXPECT_FLOAT_EQ(group.StartTimestamp(), spawns.back().time) << "the latest fighter's time";

  // Both values of the flag lower the count, 7 to 5.
  spawns[0].fighter->Die(true);
  spawns[1].fighter->Die(false);
  EXPECT_EQ(group.Amount(), 5);
}

}  // namespace
