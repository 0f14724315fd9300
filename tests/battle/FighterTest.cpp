/*
 * Follows fighters through whole lives in a small battle scene: walking a path, meeting enemies,
 * arriving at a building, dying, and coming back from the pool as a new life. Tests spawn
 * fighters, advance the scene in steps and read the outcome from the movement list, the death
 * counter and the scene's root objects. Because a dead fighter's object is reused, a reference
 * from an earlier life can name a later one. The last tests compare threaded with serial movement
 * in a scene of their own and check the heading formula against a plain rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "battle/DestroyMe.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/threads/ThreadWorkerPool.h"

using namespace battle_test;
using engine::Vec3;

namespace {

class FighterTest : public BattleFixture {
 protected:
  // Both positions of each node get the same point, and the array is shared and const, so several
  // fighters can walk one path.
  static PathArray Nodes(std::vector<Vec3> points) {
    std::vector<PathNode> nodes;
    for (Vec3 p : points) nodes.push_back({p, p, {}});
    return std::make_shared<const std::vector<PathNode>>(nodes);
  }
  int deaths = 0;
  engine::Subscription onDied = Fighter::FighterDied(scene).Subscribe([this](Fighter&) { ++deaths; });
};

TEST_F(FighterTest, WalksItsLaneAndHandsItselfToTheTarget) {
  match.started = false;  // the target must not grow while the fighter walks
  Building& a = AddBuilding("A", {0, 0, 0}, PlayerType::First);
  Building& b = AddBuilding("B", {10, 0, 0}, PlayerType::Neutral);
  GeneratePaths();
  Step();
  a.GetPopulation()->SetCurrentPopulation(1);
  a.SendTo(b);
  ASSERT_EQ(movement->Count(), 1);
  Fighter& f = *movement->Fighters()[0];
  // The loop below gives up after 5 seconds, so a fighter that never arrives fails the checks
  // instead of hanging the test.
  float start = Now();
  StepSeconds(1);
  EXPECT_NEAR(f.Position().x, 3, 0.1f) << "3 units per second";
  while (b.Owner() == PlayerType::Neutral && Now() - start < 5) Step();
  EXPECT_EQ(b.Owner(), PlayerType::First);
  // Arrival counts half a unit early: 10 - 0.5 = 9.5 units at 3 per second, about 3.17 s.
  EXPECT_NEAR(Now() - start, 9.5f / 3, 0.05f) << "arrives within half a unit of the centre";
  EXPECT_EQ(movement->Count(), 0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(CountRoots("DeathEffect"), 0) << "arrivals die without effect";
}

TEST_F(FighterTest, DropsOneWaypointPerFrameAndArrivesWithTheLast) {
  Building& target = AddBuilding("T", {0, 0, 0}, PlayerType::Second);
  Step();
  target.GetPopulation()->SetCurrentPopulation(9);
  Vec3 here{3, 3, 0};
  // All three nodes lie where the fighter stands, so distance costs no frames and only the rule of
  // one node per frame delays arrival.
  SpawnFighter(PlayerType::First, here, &target, Nodes({here, here, here}), 3);
  Step(2);
  EXPECT_EQ(target.CurrentPopulation(), 9);
  EXPECT_EQ(movement->Count(), 1);
  Step();
  EXPECT_EQ(target.CurrentPopulation(), 8) << "third frame: last waypoint dropped and arrived";
  EXPECT_EQ(movement->Count(), 0);
}

TEST_F(FighterTest, ATargetThatNoLongerExistsLetsTheFighterVanish) {
  Building& target = AddBuilding("T", {0, 0, 0}, PlayerType::Second);
  Step();
  Vec3 here{3, 3, 0};
  Fighter& f = SpawnFighter(PlayerType::First, here, &target, Nodes({here}), 3);
  scene.Destroy(target.gameObject());
  Step();  // destroyed at the end of this frame; the fighter still arrives at it
  EXPECT_EQ(deaths, 1);
  // With no target at all, reaching the last node must still end the fighter.
  Fighter& g = SpawnFighter(PlayerType::First, here, nullptr, Nodes({here}), 3);
  EXPECT_NE(&g, nullptr);
  Step();
  EXPECT_EQ(deaths, 2);
  EXPECT_TRUE(f.IsDied());
}

TEST_F(FighterTest, HostileFightersTouchingKillEachOtherWithOneEffect) {
  Fighter& first = SpawnFighter(PlayerType::First, {0, 0, 0});
  Fighter& second = SpawnFighter(PlayerType::Second, {0.15f, 0, 0});
  // Stands 0.1 from second, nearer than first at 0.15, yet first is the one that dies: the pairing
  // does not go by distance.
  Fighter& friendOfFirst = SpawnFighter(PlayerType::First, {0.05f, 0, 0});
  Step();
  EXPECT_TRUE(first.IsDied());
  EXPECT_TRUE(second.IsDied());
  EXPECT_FALSE(friendOfFirst.IsDied()) << "contact is strictly one for one";
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(CountRoots("DeathEffect"), 1);
  // The dead enemy must be gone from later contact checks too, or it would take the friend as
  // well.
  Step(5);
  EXPECT_FALSE(friendOfFirst.IsDied());
}

TEST_F(FighterTest, FriendsNeverFightAndTheQueryLooksPastThem) {
  Fighter& a = SpawnFighter(PlayerType::Third, {0, 0, 0});
  Fighter& b = SpawnFighter(PlayerType::Third, {0.05f, 0, 0});
  Step(3);
  EXPECT_FALSE(a.IsDied());
  EXPECT_FALSE(b.IsDied());
  // A friend overlapping is not what the query returns: the enemy behind it is.
  Fighter& enemy = SpawnFighter(PlayerType::Fourth, {0.12f, 0, 0});
  Step();
  EXPECT_EQ(deaths, 2);
  EXPECT_TRUE(enemy.IsDied());
  // Both friends are in reach of the enemy, at 0.12 and 0.07, but one contact costs one fighter on
  // each side; which friend falls is left open.
  EXPECT_TRUE(a.IsDied() != b.IsDied());
}

TEST_F(FighterTest, TheDeathEffectAppearsWhereTheFighterFellAndGoesAway) {
  deathEffectTemplate->AddComponent<DestroyMe>(0.5f);
  Fighter& f = SpawnFighter(PlayerType::First, {3, 4, 0});
  f.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  f.transform().SetLocalRotation(engine::Quat::Euler(0, 0, 30));
  f.Die(false);
  ASSERT_EQ(CountRoots("DeathEffect"), 1);
  engine::GameObject* effect = scene.Find("DeathEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(effect->transform().rotation(), engine::Quat::Identity()) << "no rotation";
  EXPECT_EQ(effect->transform().localScale(), (Vec3{0.5f, 0.5f, 0.5f})) << "the fighter's scale";
  EXPECT_EQ(effect->parent(), nullptr);
  StepSeconds(0.4f);
  EXPECT_EQ(CountRoots("DeathEffect"), 1);
  // 0.4 + 0.2 = 0.6 s passes the 0.5 s lifetime, while the check at 0.4 s lies before it.
  StepSeconds(0.2f);
  EXPECT_EQ(CountRoots("DeathEffect"), 0) << "the template's DestroyMe decides how long it lives";
}

TEST_F(FighterTest, KillingADeadFighterDoesNothing) {
  Fighter& f = SpawnFighter(PlayerType::First, {0, 0, 0});
  int died = 0;
  auto sub = f.Died.Subscribe([&] { ++died; });
  f.Die(false);
  f.Die(false);
  f.Die(true);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(died, 1);
  EXPECT_EQ(CountRoots("DeathEffect"), 1);
}

TEST_F(FighterTest, ALongFrameTurnsTheFighterFullyToItsHeading) {
  Fighter& f = SpawnFighter(PlayerType::First, {0, 0, 0}, nullptr, Nodes({{0, 50, 0}}), 1);
  // The turn covers 10 x dt of what remains: 0.5 here leaves about 45 of the 90 degrees, and the
  // 0.1 s step below gives a factor of 1, the whole rest.
  scene.Step(0.05f);
  // Movement writes transforms only when asked, so without this the rotation read next could be
  // stale.
  scene.BringTransformsUpToDate();
  float half = f.transform().rotation().EulerAngles().z;
  EXPECT_GT(half, 10);
  EXPECT_LT(half, 80) << "factor 10 x 0.05: half way";
  scene.Step(0.1f);
  scene.BringTransformsUpToDate();
  EXPECT_NEAR(f.transform().rotation().EulerAngles().z, 90, 1e-3);
}

TEST_F(FighterTest, ASecondInitInTheSameLifeIsLogged) {
  Fighter& f = SpawnFighter(PlayerType::First, {0, 0, 0});
  engine::LogCapture log;
  f.Init(PlayerType::Second, {}, 0.5f, FarPath(), 1, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Fighter] DOUBLE INIT"));
  EXPECT_EQ(f.Owner(), PlayerType::Second) << "and carries on";
}

TEST_F(FighterTest, PooledFightersLiveManyLivesAndASwitchOffIsNoDeath) {
  Fighter& f = SpawnFighter(PlayerType::First, {0, 0, 0});
  // Taken as a number now, since f and g turn out to be the same object and f.LifeId() would later
  // give the new life's value.
  uint64_t firstLife = f.LifeId();
  f.Die(true);
  EXPECT_EQ(pool->CountActive(), 0);
  Fighter& g = SpawnFighter(PlayerType::Second, {1, 1, 0});
  EXPECT_EQ(&g, &f) << "the object is reused";
  EXPECT_NE(g.LifeId(), firstLife);
  EXPECT_EQ(movement->Count(), 1);

  // Drops the count left by f.Die, so that only deaths reported by ReleaseAll would show.
  deaths = 0;
  pool->ReleaseAll();
  EXPECT_TRUE(g.IsDied());
  EXPECT_EQ(deaths, 0) << "switched off, not killed";
  EXPECT_EQ(movement->Count(), 0);
  std::vector<engine::ColliderId> hits;
  // The collider must be gone too, or others would keep touching a fighter that is switched off.
  EXPECT_EQ(scene.physics().OverlapCircleAll({1, 1}, 1, engine::ALL_LAYERS, hits), 0);
}

TEST_F(FighterTest, PooledFightersGoWithTheirLevelAndAreMadeAnewUnderTheNext) {
  Fighter& prefab = *fighterTemplate->GetComponent<Fighter>();
  engine::GameObject& oldLevel = scene.CreateGameObject("OldLevel");
  auto first = pool->Get(prefab, &oldLevel, {1, 2, 0}, engine::Quat::Identity());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject().parent(), &oldLevel);
  EXPECT_EQ(first->transform().position(), (Vec3{1, 2, 0}));
  first->Init(PlayerType::First, {}, 0.5f, FarPath(), 1, 0);
  pool->ReleaseAll();
  scene.Destroy(oldLevel);
  // Destroy takes effect at the end of a frame, so the Ref turns empty only after this step.
  Step();
  EXPECT_FALSE(first) << "taken back fighters stay under their level and go with it";

  engine::GameObject& newLevel = scene.CreateGameObject("NewLevel");
  auto again = pool->Get(prefab, &newLevel, {3, 4, 0}, engine::Quat::Identity());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->gameObject().parent(), &newLevel);
  EXPECT_TRUE(again->gameObject().activeInHierarchy());
  again->Init(PlayerType::First, {}, 0.5f, FarPath(), 1, 0);
  EXPECT_EQ(movement->Count(), 1);
  again->Die(true);
  EXPECT_FALSE(again->gameObject().activeSelf()) << "switched off where it stands";
  EXPECT_EQ(pool->CountActive(), 0);
  EXPECT_EQ(pool->CountAll(), 1) << "the entry was reused, not added";
}

TEST_F(FighterTest, AReplacedOrRemovedLevelEmptiesTheMovementList) {
  SpawnFighter(PlayerType::First, {0, 0, 0});
  SpawnFighter(PlayerType::First, {1, 0, 0});
  levelHost.destroyed.Invoke();
  EXPECT_EQ(movement->Count(), 0);
  SpawnFighter(PlayerType::First, {2, 0, 0});
  levelHost.changed.Invoke();
  EXPECT_EQ(movement->Count(), 0);
}

TEST_F(FighterTest, TheListKeepsCreationOrderAcrossDeaths) {
  std::vector<Fighter*> made;
  for (int i = 0; i < 6; ++i) made.push_back(&SpawnFighter(PlayerType::First, {i * 3.f, 0, 0}));
  made[1]->Die(true);
  made[4]->Die(true);
  Step();
  // The pool may reuse the object of fighter 1 or 4 here. It still belongs at the end, because
  // order goes by life and not by object.
  made.push_back(&SpawnFighter(PlayerType::First, {30, 0, 0}));
  auto order = movement->Fighters();
  ASSERT_EQ(order.size(), 5u);
  const int expected[5] = {0, 2, 3, 5, 6};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(order[i].Get(), made[static_cast<size_t>(expected[i])]);
}

// Group 101 reuses the slot of group 1 while the old order still sends into it.
TEST_F(FighterTest, AHundredOrdersLaterAGroupSlotIsTakenOver) {
  Building& a = AddBuilding("A", {0, 0, 0}, PlayerType::First);
  Building& b = AddBuilding("B", {10, 0, 0}, PlayerType::Second);
  GeneratePaths();
  match.started = false;
  Step();
  a.GetPopulation()->SetCurrentPopulation(8);
  a.SendTo(b);
  ASSERT_EQ(Groups().GetActiveGroups().size(), 1u);
  int slot = Groups().GetActiveGroups()[0]->Id();
  // Together with the first order these 99 fill 100 slots, and the next one wraps round to the
  // first. No frame runs in between, so no group expires by time.
  for (int i = 1; i < 100; ++i) Groups().CreateNewGroup({}, 1, PlayerType::Third, {}, engine::Ref<Building>(b));
  EXPECT_EQ(Groups().CreateNewGroup({}, 1, PlayerType::Fourth, {}, engine::Ref<Building>(b)), slot)
      << "100 orders later the slot comes round again";
  // Looks the group up anew on each call, because a pointer kept from before would still show the
  // replaced group. An empty pointer means that no active group has the slot.
  auto groupIn = [this, slot] {
    for (auto& g : Groups().GetActiveGroups())
      if (g->Id() == slot) return g;
    return std::shared_ptr<FighterGroup>();
  };
  ASSERT_TRUE(groupIn());
  EXPECT_EQ(groupIn()->Owner(), PlayerType::Fourth) << "replaced while the old order still walks";
  EXPECT_EQ(Groups().GetActiveGroups().size(), 100u);
  // Waves find their group by slot number, so First's fighters are counted in the group that
  // Fourth now owns.
  StepSeconds(0.25f);
  EXPECT_EQ(groupIn()->Amount(), 3) << "the old order's next wave joined it";
}

TEST_F(FighterTest, AnEmptiedGroupStaysUntilItsPathTimeHasPassedAndANewOrderComes) {
  Building& a = AddBuilding("A", {0, 0, 0}, PlayerType::First);
  AddBuilding("B", {10, 0, 0}, PlayerType::Second);
  Step();
  PointArray line = std::make_shared<const std::vector<Vec3>>(std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}});
  int id = Groups().CreateNewGroup(line, 5, PlayerType::First, {}, engine::Ref<Building>(a));
  Fighter& f = SpawnFighter(PlayerType::First, {0, 0, 0});
  Groups().AddFighterToGroup(id, f);
  f.Die(true);
  EXPECT_EQ(Groups().GetActiveGroups()[0]->Amount(), 0);
  StepSeconds(1);  // 10 units at 5/s: 2 s of path time
  Groups().CreateNewGroup(line, 5, PlayerType::Second, {}, engine::Ref<Building>(a));
  EXPECT_EQ(Groups().GetActiveGroups().size(), 2u) << "still under way by the clock";
  // 1 + 1.1 = 2.1 s exceeds the first group's 2 s, yet only CreateNewGroup clears it. The second
  // group is then 1.1 s old and stays, so Second and Third remain.
  StepSeconds(1.1f);
  EXPECT_EQ(Groups().GetActiveGroups().size(), 2u) << "only a new order looks";
  Groups().CreateNewGroup(line, 5, PlayerType::Third, {}, engine::Ref<Building>(a));
  auto groups = Groups().GetActiveGroups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->Owner(), PlayerType::Second);
}

TEST_F(FighterTest, AReusedFighterCountsOnlyForTheGroupOfItsCurrentLife) {
  Building& a = AddBuilding("A", {0, 0, 0}, PlayerType::First);
  Step();
  int first = Groups().CreateNewGroup({}, 1, PlayerType::First, {}, engine::Ref<Building>(a));
  Fighter& f = SpawnFighter(PlayerType::First, {0, 0, 0});
  Groups().AddFighterToGroup(first, f);
  f.Die(true);
  int second = Groups().CreateNewGroup({}, 1, PlayerType::First, {}, engine::Ref<Building>(a));
  Fighter& g = SpawnFighter(PlayerType::First, {0, 0, 0});
  ASSERT_EQ(&g, &f);
  Groups().AddFighterToGroup(second, g);
  // The first group must not count this death again, although it once held the same object.
  g.Die(true);
  auto groups = Groups().GetActiveGroups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->Amount(), 0);
  EXPECT_EQ(groups[1]->Amount(), 0);
}

// The same march on one thread and on several gives the same positions, bit for bit.
std::vector<Vec3> MarchFormation(engine::WorkerPool* workers) {
  engine::Container container;
  engine::Scene scene;
  if (workers) scene.SetWorkers(*workers);
  engine::GameObject prefabObject("Fighter");
  Fighter& prefab = prefabObject.AddComponent<Fighter>();
  auto systems = std::make_unique<engine::GameObject>("Systems");
  systems->AddComponent<FighterMovementSystem>();
  auto& poolObject = systems->AddComponent<FighterPool>();
  (void)poolObject;
  engine::GameObject& placed = scene.Adopt(std::move(systems), nullptr, &container);
  FighterPool& pool = *placed.GetComponent<FighterPool>();
  const int count = FighterMovementSystem::PARALLEL_MIN_COUNT * 2;
  for (int i = 0; i < count; ++i) {
    Vec3 from{static_cast<float>(i % 100), static_cast<float>(i / 100), 0};
    Vec3 to = from + Vec3{30, 7.f * static_cast<float>(i % 7), 0};
    auto path = std::make_shared<const std::vector<PathNode>>(std::vector<PathNode>{{to, to, {}}});
    auto f = pool.Get(prefab, nullptr, from, engine::Quat::Identity());
    // All are on one side, so no contact removes fighters and both runs can be compared index by
    // index; speeds cycle from 1 to 5.
    f->Init(PlayerType::First, {}, 0.5f, path, 1, 1 + static_cast<float>(i % 5));
  }
  for (int frame = 0; frame < 30; ++frame) scene.Step(FRAME);
  std::vector<Vec3> positions;
  for (auto& f : placed.GetComponent<FighterMovementSystem>()->Fighters()) positions.push_back(f->Position());
  return positions;
}

TEST(FighterMovementThreads, ParallelMovementMatchesTheSerialPass) {
  std::vector<Vec3> serial = MarchFormation(nullptr);
  engine::ThreadWorkerPool threads(3);
  std::vector<Vec3> parallel = MarchFormation(&threads);
  ASSERT_EQ(serial.size(), static_cast<size_t>(FighterMovementSystem::PARALLEL_MIN_COUNT * 2));
  ASSERT_EQ(serial.size(), parallel.size());
  // Exact equality without a tolerance: splitting the work among threads must not change how a
  // fighter's position is computed.
  for (size_t i = 0; i < serial.size(); ++i) ASSERT_EQ(serial[i], parallel[i]) << i;
  EXPECT_NE(serial[0], Vec3{}) << "they did move";
}

}  // namespace

namespace {

TEST(MovingJobHeading, MatchesTheRotationAboutZByTheDirectionsAngle) {
  // Covers the axes, both sides of the jump of atan2 at 180 degrees, and directions with a z part,
  // which the heading ignores.
  const Vec3 directions[] = {{1, 0, 0},  {0, 1, 0},   {-1, 0, 0},   {0, -1, 0},   {3, 4, 0},     {-3, 4, 2},
                             {-3, -4, 0}, {1e-3f, -5, 0}, {-5, 1e-4f, 0}, {-5, -1e-4f, 0}, {0.2f, 0.1f, -7}};
  for (Vec3 d : directions) {
    engine::Quat expected = engine::Quat::Euler(0, 0, std::atan2(d.y, d.x) * 57.29578f);
    engine::Quat got = MovingJob::HeadingOf(d);
    // q and -q are the same rotation, so the absolute dot product is 1 for a match of either sign.
    float dot = expected.x * got.x + expected.y * got.y + expected.z * got.z + expected.w * got.w;
    EXPECT_NEAR(std::fabs(dot), 1, 1e-6) << d.x << ", " << d.y;
  }
  // A zero direction has no angle, so it must give the identity and not the result of dividing by
  // a zero length.
  EXPECT_EQ(MovingJob::HeadingOf({}), engine::Quat::Identity());
}

}  // namespace
