/*
 * Exercises a tower that checks for enemy fighters every half second, turns its gun to the nearest
 * one in range, draws a ray to it and kills it 0.15 s into the shot. The fixture assembles the
 * tower's object tree by hand, adopts it into the scene and keeps pointers to the parts that tests
 * look at. Tests put fighters at chosen distances, step the scene and compare the recorded deaths
 * and the ray with that timing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "battle/Tower.h"
#include "engine/LineRenderer.h"

using namespace battle_test;
using engine::Vec3;

namespace {

class TowerTest : public BattleFixture {
 protected:
  TowerTest() {
    auto tree = std::make_unique<engine::GameObject>("Tower");
    tree->AddComponent<Building>().SetPlayerOnStart(PlayerType::Second);
    tree->AddComponent<Population>();
    auto& gun = tree->CreateChild("Gun");
    auto& triangle = gun.CreateChild("Triangle");
    auto& point = triangle.CreateChild("Point");
    point.transform().SetLocalPosition({0.3f, 0, 0});
    auto& radius = tree->CreateChild("Radius");
    tree->CreateChild("Ray").AddComponent<engine::LineRenderer>();
    // The nodes are handed over before the tree is adopted, so the tower has them when it enters
    // the scene.
    tree->AddComponent<Tower>().SetNodes(engine::Ref<engine::GameObject>(gun), engine::Ref<engine::GameObject>(triangle),
                                         engine::Ref<engine::GameObject>(point), engine::Ref<engine::GameObject>(radius));
    // `tree` is moved from here, so all pointers are taken from the placed object. Gun was created
    // first and is therefore child 0, and Radius is child 1.
    engine::GameObject& placed = scene.Adopt(std::move(tree), nullptr, &container);
    building = placed.GetComponent<Building>().Get();
    tower = placed.GetComponent<Tower>().Get();
    ray = placed.GetComponentInChildren<engine::LineRenderer>().Get();
    gunHolder = placed.children()[0].get();
  }

  struct Death {
    Fighter* fighter;
    uint64_t life;
    float time;
  };
  Building* building = nullptr;
  Tower* tower = nullptr;
  engine::LineRenderer* ray = nullptr;
  engine::GameObject* gunHolder = nullptr;
  std::vector<Death> deaths;
  engine::Subscription onDied =
      Fighter::FighterDied(scene).Subscribe([this](Fighter& f) { deaths.push_back({&f, f.LifeId(), Now()}); });
};

// The fighters stand at distances 1.5, 1, 2.5, about 0.7 and 0.3. The two closest are on the
// tower's own side and neutral, so choosing by distance alone would hit the wrong one.
TEST_F(TowerTest, ShootsTheNearestEnemyInRangeAtMostEveryHalfSecond) {
  Fighter& far = SpawnFighter(PlayerType::First, {1.5f, 0, 0});
  Fighter& near = SpawnFighter(PlayerType::Third, {0, -1, 0});
  Fighter& outside = SpawnFighter(PlayerType::First, {0, 2.5f, 0});
  Fighter& own = SpawnFighter(PlayerType::Second, {0.5f, 0.5f, 0});
  Fighter& neutral = SpawnFighter(PlayerType::Neutral, {-0.3f, 0, 0});
  StepSeconds(3);
  ASSERT_EQ(deaths.size(), 2u);
  EXPECT_EQ(deaths[0].fighter, &near);
  EXPECT_EQ(deaths[1].fighter, &far);
  EXPECT_NEAR(deaths[0].time, 0.5f + 0.15f, 2 * FRAME) << "first check at 0.5 s, kill 0.15 s into the shot";
  // The second check is at 1.0 s and kills at 1.15 s, so the kills are as far apart as the checks.
  EXPECT_NEAR(deaths[1].time - deaths[0].time, 0.5f, 2 * FRAME);
  EXPECT_FALSE(outside.IsDied());
  EXPECT_FALSE(own.IsDied()) << "never its own side";
  EXPECT_FALSE(neutral.IsDied()) << "never neutral fighters";
  EXPECT_EQ(CountRoots("DeathEffect"), 2) << "shots kill with effect";
}

TEST_F(TowerTest, AnEmptyCheckStillRestartsThePause) {
  StepSeconds(0.52f);  // the check at 0.5 s found nobody
  SpawnFighter(PlayerType::First, {1, 0, 0});
  StepSeconds(1);
  ASSERT_EQ(deaths.size(), 1u);
  // The fighter appears just after the check at 0.5 s and has to wait for the one at 1.0 s. A
  // tower that stayed ready after an empty check would kill it at about 0.67 s.
  EXPECT_NEAR(deaths[0].time, 1.0f + 0.15f, 2 * FRAME);
}

TEST_F(TowerTest, ACapturedTowerTurnsOnItsFormerOwnerAtTheNextCheck) {
  Fighter& second = SpawnFighter(PlayerType::Second, {1, 0, 0});
  Fighter& first = SpawnFighter(PlayerType::First, {0, 1.9f, 0});
  StepSeconds(0.4f);
  // The capture happens at 0.4 s, before the first check, so the side to shoot at must be read at
  // the check and not at the start. The capturing fighter is far out of range.
  building->TryOccupy(SpawnFighter(PlayerType::First, {50, 50, 0}));  // empty: captured
  ASSERT_EQ(building->Owner(), PlayerType::First);
  StepSeconds(0.4f);
  // At 0.8 s only the shot from 0.5 s has had time to kill, and the next check is still to come.
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].fighter, &second);
  EXPECT_FALSE(first.IsDied());
}

TEST_F(TowerTest, ATargetThatDiedMeanwhileIsLeftAloneEvenInItsNextLife) {
  Fighter& target = SpawnFighter(PlayerType::First, {1, 0, 0});
  while (ray->positionCount() == 0) Step();  // the shot has begun
  target.Die(true);
  Fighter& reborn = SpawnFighter(PlayerType::First, {1, 0, 0});
  ASSERT_EQ(&reborn, &target) << "the pool hands the same object out again";
  // Long enough to pass the kill step at 0.15 s, but too short for the next check to open a new
  // shot at the reborn fighter. The single death counted below is the one caused by hand.
  StepSeconds(0.25f);
  EXPECT_FALSE(reborn.IsDied()) << "the kill was for the earlier life";
  ASSERT_EQ(deaths.size(), 1u);
}

TEST_F(TowerTest, EqualDistancesShootTheEarlierCollider) {
  Fighter& earlier = SpawnFighter(PlayerType::First, {1, 0, 0});
  Fighter& later = SpawnFighter(PlayerType::First, {-1, 0, 0});
  // Both stand at distance 1, so a later fighter must be strictly closer to replace the one
  // already found.
  EXPECT_EQ(tower->GetClosestEntity().Get(), &earlier);
  StepSeconds(0.7f);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].fighter, &earlier);
  EXPECT_FALSE(later.IsDied());
}

TEST_F(TowerTest, APauseShorterThanTheKillStepNeverKills) {
  // At this rate the pause is below the 0.15 s a shot needs to kill, so a new shot starts before
  // the previous one gets that far.
  tower->SetFireRate(10);
  SpawnFighter(PlayerType::First, {1, 0, 0});
  StepSeconds(2);
  EXPECT_TRUE(deaths.empty()) << "every shot is cut short by the next one";
}

TEST_F(TowerTest, AShotTurnsTheGunDrawsTheRayAndHidesItAgain) {
  SpawnFighter(PlayerType::First, {0, 1.5f, 0});
  while (ray->positionCount() == 0) Step();
  float begun = Now();
  EXPECT_EQ(ray->width, 0);
  // Just short of the kill at 0.15 s, so the target is still there for the gun and the ray to
  // point at.
  StepSeconds(0.14f);
  EXPECT_NEAR(gunHolder->transform().localRotation().EulerAngles().z, 90, 1e-3);
  EXPECT_NEAR(ray->width, 2, 0.05f) << "full strength while the ray reaches the target";
  EXPECT_NEAR(ray->GetPosition(1).y, 1.5f, 0.05f);
  while (Now() - begun < 0.31f) Step();
  EXPECT_EQ(ray->positionCount(), 0) << "hidden after 0.3 s";
}

TEST_F(TowerTest, SetRadiusScalesTheIndicatorToTheDiameter) {
  tower->SetRadius(3);
  StepSeconds(0.12f);
  EXPECT_EQ(tower->Radius(), 3);
  // Radius is the tower's second child, after Gun.
  auto& indicator = *gunHolder->parent()->children()[1];
  EXPECT_EQ(indicator.transform().localScale(), (Vec3{6, 6, 6}));
  // 2.9 is inside the new radius of 3 but beyond 2.5, which is out of range by default. So the
  // kill shows that the search uses the new radius and not just the indicator.
  SpawnFighter(PlayerType::First, {2.9f, 0, 0});
  StepSeconds(0.6f);
  EXPECT_EQ(deaths.size(), 1u);
}

}  // namespace
