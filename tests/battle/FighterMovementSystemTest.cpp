// The movement system answers contact and tower queries from its own cells and
// writes transforms only when read; both must give what the physics and a transform
// written every frame would.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "BattleFixture.h"
#include "battle/FighterLayers.h"
#include "engine/Physics2D.h"

using namespace battle_test;
using engine::Vec3;

namespace {

// A battle world on its own, so two can run side by side in one test.
class World : public BattleFixture {
 public:
  void TestBody() override {}
  using BattleFixture::fighterTemplate;
  using BattleFixture::movement;
  using BattleFixture::pool;
  using BattleFixture::scene;
  using BattleFixture::SpawnFighter;
  using BattleFixture::Step;
};

struct Death {
  int frame;
  int fighter;  // spawn order
  bool operator==(const Death& o) const { return frame == o.frame && fighter == o.fighter; }
};

// A crowd of three sides milling about a 6 x 6 square (a fixed pseudo-random
// layout), walking to far corners; the deaths frame by frame.
std::vector<Death> Melee(bool decoyOnAFighterLayer, int sortInterval = FighterMovementSystem::SORT_INTERVAL) {
  World world;
  world.movement->SetSortInterval(sortInterval);
  if (decoyOnAFighterLayer)  // far away, never touched, but the physics must now be asked
    world.scene.physics().AddCircle(FighterLayers::LayerOf(PlayerType::Second), {500, 500}, 0.1f, 0);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  const PlayerType sides[] = {PlayerType::First, PlayerType::Second, PlayerType::Third};
  const Vec3 corners[] = {{-50, -50, 0}, {50, -50, 0}, {0, 60, 0}};
  std::vector<Fighter*> spawned;
  for (int i = 0; i < 600; ++i) {
    Vec3 at{6 * next(), 6 * next(), 0};
    Vec3 to = i % 5 == 4 ? at + Vec3{2 * next() - 1, 2 * next() - 1, 0} : corners[i % 3];  // some arrive
    auto path = std::make_shared<const std::vector<PathNode>>(std::vector<PathNode>{{to, to, {}}});
    spawned.push_back(&world.SpawnFighter(sides[i % 3], at, nullptr, path, 1 + next()));
  }
  std::vector<Death> deaths;
  int frame = 0;
  engine::Subscription died = Fighter::FighterDied(world.scene).Subscribe([&](Fighter& f) {
    for (size_t i = 0; i < spawned.size(); ++i)
      if (spawned[i] == &f) deaths.push_back({frame, static_cast<int>(i)});
  });
  for (; frame < 90; ++frame) world.Step();
  return deaths;
}

TEST(FighterMovementCells, ContactFromTheCellsKillsWhomThePhysicsWould) {
  std::vector<Death> fromCells = Melee(false);
  std::vector<Death> fromPhysics = Melee(true);
  ASSERT_GT(fromCells.size(), 50u) << "a melee, not a parade";
  ASSERT_LT(fromCells.size(), 600u);
  ASSERT_EQ(fromCells.size(), fromPhysics.size());
  for (size_t i = 0; i < fromCells.size(); ++i) {
    EXPECT_EQ(fromCells[i].frame, fromPhysics[i].frame) << i;
    EXPECT_EQ(fromCells[i].fighter, fromPhysics[i].fighter) << i;
  }
}

TEST(FighterMovementCells, TheListsOrderInMemoryChangesNoDeath) {
  std::vector<Death> inCreationOrder = Melee(false, 0);
  ASSERT_GT(inCreationOrder.size(), 50u);
  for (int interval : {1, 7}) {
    std::vector<Death> byPlace = Melee(false, interval);
    ASSERT_EQ(byPlace.size(), inCreationOrder.size()) << interval;
    for (size_t i = 0; i < byPlace.size(); ++i) {
      EXPECT_EQ(byPlace[i].frame, inCreationOrder[i].frame) << interval << ": " << i;
      EXPECT_EQ(byPlace[i].fighter, inCreationOrder[i].fighter) << interval << ": " << i;
    }
  }
  std::vector<Death> fromPhysics = Melee(true, 1);
  ASSERT_EQ(fromPhysics.size(), inCreationOrder.size());
  for (size_t i = 0; i < fromPhysics.size(); ++i) EXPECT_EQ(fromPhysics[i].fighter, inCreationOrder[i].fighter) << i;
}

TEST(FighterMovementCells, CircleQueriesListWhatThePhysicsLists) {
  World world;
  uint32_t seed = 99;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 300; ++i) {
    auto side = i % 2 ? PlayerType::First : PlayerType::Fourth;
    world.SpawnFighter(side, {20 * next(), 20 * next(), 0}, nullptr, {}, 0);
  }
  world.movement->SetSortInterval(1);
  world.Step();  // cells built; those that touched have died
  world.Step();  // the list in the cells' order, not in creation order
  for (int i = 0; i < 3; ++i) world.SpawnFighter(PlayerType::First, {5 + 0.5f * static_cast<float>(i), 5, 0});
  const engine::LayerMask masks[] = {FighterLayers::AllFighters(), FighterLayers::EnemiesOf(PlayerType::First),
                                     engine::LayerBit(FighterLayers::LayerOf(PlayerType::Fourth))};
  std::vector<engine::Ref<Fighter>> listed;
  std::vector<engine::ColliderId> hits;
  int nonEmpty = 0;
  for (int q = 0; q < 40; ++q) {
    engine::Vec2 center{20 * next() - 1, 20 * next() - 1};
    float radius = q == 0 ? -1 : 3 * next();
    engine::LayerMask mask = masks[q % 3];
    ASSERT_TRUE(world.movement->FightersInCircle(center, radius, mask, listed));
    world.scene.physics().OverlapCircleAll(center, radius, mask, hits);
    ASSERT_EQ(listed.size(), hits.size()) << q;
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(listed[i], world.movement->FindFighter(hits[i])) << q;
    nonEmpty += listed.empty() ? 0 : 1;
  }
  EXPECT_GT(nonEmpty, 10);
  // Anything else on those layers and only the physics can tell.
  world.scene.physics().AddCircle(FighterLayers::LayerOf(PlayerType::First), {0, 0}, 1, 0);
  EXPECT_FALSE(world.movement->FightersInCircle({0, 0}, 1, FighterLayers::AllFighters(), listed));
}

// A fighter walking under a moved, turned and scaled level for a while; its
// transform read every frame, or only at the end.
engine::Transform& Walk(World& world, bool readEveryFrame) {
  engine::GameObject& level = world.scene.CreateGameObject("Level");
  level.transform().SetLocalPosition({3, -2, 0});
  level.transform().SetLocalRotation(engine::Quat::Euler(0, 0, 25));
  level.transform().SetLocalScale({1.5f, 1.5f, 1});
  auto path = std::make_shared<const std::vector<PathNode>>(std::vector<PathNode>{{{40, 9, 0}, {40, 9, 0}, {}}});
  Fighter& prefab = *world.fighterTemplate->GetComponent<Fighter>();
  engine::Ref<Fighter> f = world.pool->Get(prefab, &level, {1, 1, 0}, engine::Quat::Identity());
  f->Init(PlayerType::First, {}, 0.5f, path, 1, 2);
  for (int frame = 0; frame < 40; ++frame) {
    world.Step();
    if (readEveryFrame) world.scene.BringTransformsUpToDate();
  }
  return f->transform();
}

TEST(FighterMovementTransforms, WrittenWhenReadAsIfWrittenEveryFrame) {
  World everyFrame, onDemand;
  engine::Transform& a = Walk(everyFrame, true);
  engine::Transform& b = Walk(onDemand, false);
  Vec3 before = b.localPosition();
  onDemand.scene.BringTransformsUpToDate();
  EXPECT_NE(b.localPosition(), before) << "not written until asked";
  EXPECT_EQ(b.localPosition(), a.localPosition());
  EXPECT_EQ(b.localRotation(), a.localRotation());
  EXPECT_NE(a.localRotation(), engine::Quat::Identity()) << "it turned to its heading";
}

TEST(FighterMovementTransforms, AFighterReadOrLeavingIsBroughtUpToDate) {
  World world;
  Fighter& f = world.SpawnFighter(PlayerType::First, {0, 0, 0}, nullptr, {}, 3);
  world.Step(10);
  Vec3 there = f.Position();
  EXPECT_GT(there.x, 0.2f) << "walked towards the far waypoint";
  EXPECT_EQ(f.transform().position(), there);
  world.Step(10);
  f.Die(true);
  EXPECT_GT(f.transform().position().x, there.x) << "it fell where it had walked to";
}

}  // namespace
