/*
 * Checks the 2D collider world's queries against hand-worked geometry first, then against a plain
 * scan over randomly changing colliders. The tests add circles and boxes, change the world through
 * the ids they got back, and compare what the queries report; where several colliders match, the
 * expected order is that of creation. Some cases ask the same question under other cell sizes or
 * after other numbers of moves, because the search grid may affect speed but not answers. The
 * final test works one level up, where stepping a scene carries a transform's position into the
 * scene's physics world.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ColliderComponents.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"

using engine::ALL_LAYERS;
using engine::ColliderId;
using engine::LayerBit;
using engine::LogCapture;
using engine::LogLevel;
using engine::Physics2D;
using engine::Vec2;

namespace {

// Returns the hits by value so a test can compare them in one expression. The vector keeps the
// order OverlapCircleAll produced, and callers compare that order exactly.
std::vector<ColliderId> All(Physics2D& world, Vec2 center, float radius, uint32_t mask = ALL_LAYERS) {
  std::vector<ColliderId> out;
  world.OverlapCircleAll(center, radius, mask, out);
  return out;
}

// ---- shapes at the boundary

struct BoundaryCase {
  // Becomes part of the generated test name, so it has to be unique and made of letters, digits or
  // underscores.
  std::string name;
  bool box;
  Vec2 colliderPos;
  Vec2 sizeOrRadius;  // box size, or radius in x
  // In degrees, and read only for boxes; the circle branch of the test ignores it.
  float angle;
  Vec2 queryCenter;
  // Zero is a valid radius and turns the query into a single point.
  float queryRadius;
  // Touching counts as a hit: a distance exactly equal to the sum of the radii is expected to
  // match.
  bool expectHit;
};

class Physics2DBoundaryTest : public ::testing::TestWithParam<BoundaryCase> {};

// Puts one collider in an empty world and asks about it in two ways: the search through the world
// and the direct test of one id. Both must give the same answer, since the random test further
// down uses the direct test as its reference.
TEST_P(Physics2DBoundaryTest, OverlapMatchesGeometry) {
  const BoundaryCase& c = GetParam();
  Physics2D world;
  ColliderId id = c.box ? world.AddBox(0, c.colliderPos, c.sizeOrRadius, 7, c.angle)
                        : world.AddCircle(0, c.colliderPos, c.sizeOrRadius.x, 7);
  std::optional<ColliderId> hit = world.OverlapCircle(c.queryCenter, c.queryRadius, ALL_LAYERS);
  EXPECT_EQ(hit.has_value(), c.expectHit);
  // The id is compared only on a hit, because reading an empty optional is not allowed.
  if (hit) {
    EXPECT_EQ(*hit, id);
  }
  EXPECT_EQ(world.Overlaps(id, c.queryCenter, c.queryRadius), c.expectHit);
}

// The next float above 2, which is 2^-22 away. Cases using it miss by the smallest gap a float can
// express there, so a tolerance added to the overlap test would make them fail.
const float JUST_OVER_2 = std::nextafter(2.0f, 3.0f);
// The same for 4, where the step between neighbouring floats is 2^-21.
const float JUST_OVER_4 = std::nextafter(4.0f, 5.0f);

// Box sizes are full widths, so a {2, 2} box has its corner at (1, 1). A query at (4, 5) is (3, 4)
// away from it, exactly 5, and touches; one at (4.6, 4.6) is 3.6 * 1.414 = 5.09 away and misses.
// The {8, 2} box turned by 90 degrees reaches 4 along y but only 1 along x. Turned by 45 degrees,
// the {2, 2} box has its tip at 1.414, so a query reaching back from 1.5 to 1.4 hits, while (1.2,
// 1.2) lies 0.697 from the nearest face, beyond its radius of 0.3.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Physics2DBoundaryTest,
    ::testing::Values(
        BoundaryCase{"CirclesTouching", false, {2, 0}, {1, 0}, 0, {0, 0}, 1, true},
        BoundaryCase{"CirclesJustApart", false, {JUST_OVER_2, 0}, {1, 0}, 0, {0, 0}, 1, false},
        BoundaryCase{"CircleInsideCircle", false, {0.1f, 0}, {5, 0}, 0, {0, 0}, 0.5f, true},
        BoundaryCase{"ZeroRadiiSamePoint", false, {3, 3}, {0, 0}, 0, {3, 3}, 0, true},
        BoundaryCase{"CircleTouchesBoxEdge", true, {0, 0}, {2, 2}, 0, {2, 0}, 1, true},
        BoundaryCase{"CircleJustOffBoxEdge", true, {0, 0}, {2, 2}, 0, {JUST_OVER_2, 0}, 1, false},
        BoundaryCase{"CircleTouchesBoxCorner", true, {0, 0}, {2, 2}, 0, {4, 5}, 5, true},
        // The circle's bounds overlap the box, the circle itself misses the corner.
        BoundaryCase{"CircleMissesBoxCorner", true, {0, 0}, {2, 2}, 0, {4.6f, 4.6f}, 5, false},
        BoundaryCase{"CircleInsideBox", true, {10, 10}, {8, 4}, 0, {11, 10.5f}, 0.1f, true},
        BoundaryCase{"TurnedBoxReachesAlongItsLongSide", true, {0, 0}, {8, 2}, 90, {0, 4.5f}, 0.6f, true},
        BoundaryCase{"TurnedBoxNotAlongWorldX", true, {0, 0}, {8, 2}, 90, {3.5f, 0}, 0.6f, false},
        BoundaryCase{"DiamondMissesItsBoundsCorner", true, {0, 0}, {2, 2}, 45, {1.2f, 1.2f}, 0.3f, false},
        BoundaryCase{"DiamondTip", true, {0, 0}, {2, 2}, 45, {1.5f, 0}, 0.1f, true},
        BoundaryCase{"PointOnBoxEdge", true, {0, 0}, {8, 8}, 0, {4, 1}, 0, true},
        BoundaryCase{"PointJustOutsideBox", true, {0, 0}, {8, 8}, 0, {JUST_OVER_4, 1}, 0, false}),
    [](const auto& info) { return info.param.name; });

// The offset is added to the position: with position 0 and offset 10 the circle covers x from 9 to
// 11, and its old place must be empty.
TEST(Physics2DTest, OffsetMovesTheShapeAwayFromThePosition) {
  Physics2D world;
  ColliderId id = world.AddCircle(0, {0, 0}, 1, 0);
  world.SetOffset(id, {10, 0});
  EXPECT_FALSE(world.OverlapCircle({0, 0}, 0.5f, ALL_LAYERS));
  EXPECT_TRUE(world.OverlapCircle({10, 0}, 0.5f, ALL_LAYERS));
}

// Each new size is chosen to just touch the query. A radius of 4.5 plus the query's 0.5 equals the
// distance of 5, and a box 9 wide centred at 20 ends at 24.5, where the query around 25 begins.
// The query before each change shows that the old size did not reach.
TEST(Physics2DTest, SetRadiusAndSetSizeTakeEffect) {
  Physics2D world;
  ColliderId circle = world.AddCircle(0, {0, 0}, 1, 0);
  ColliderId box = world.AddBox(0, {20, 0}, {1, 1}, 0);
  EXPECT_FALSE(world.OverlapCircle({5, 0}, 0.5f, ALL_LAYERS));
  world.SetRadius(circle, 4.5f);
  EXPECT_EQ(world.OverlapCircle({5, 0}, 0.5f, ALL_LAYERS), circle);
  EXPECT_FALSE(world.OverlapCircle({25, 0}, 0.5f, ALL_LAYERS));
  world.SetSize(box, {9, 1});
  EXPECT_EQ(world.OverlapCircle({25, 0}, 0.5f, ALL_LAYERS), box);
}

// ---- filters

TEST(Physics2DTest, LayerMaskSelectsLayers) {
  Physics2D world;
  ColliderId a = world.AddCircle(3, {0, 0}, 1, 0);
  ColliderId b = world.AddCircle(31, {0, 0}, 1, 0);
  EXPECT_EQ(All(world, {0, 0}, 1, LayerBit(3)), (std::vector<ColliderId>{a}));
  EXPECT_EQ(All(world, {0, 0}, 1, LayerBit(31)), (std::vector<ColliderId>{b}));
  EXPECT_EQ(All(world, {0, 0}, 1, LayerBit(3) | LayerBit(31)), (std::vector<ColliderId>{a, b}));
  EXPECT_TRUE(All(world, {0, 0}, 1, LayerBit(4)).empty());
  EXPECT_TRUE(All(world, {0, 0}, 1, 0).empty());
  world.SetLayer(a, 4);
  EXPECT_EQ(All(world, {0, 0}, 1, LayerBit(4)), (std::vector<ColliderId>{a}));
}

// Layers run from 0 to 31. A value on either side gives a none id, stores no collider and logs one
// error for each attempt.
TEST(Physics2DTest, LayerOutsideRangeIsDeclined) {
  Physics2D world;
  LogCapture log;
  EXPECT_TRUE(world.AddCircle(32, {0, 0}, 1, 0).IsNone());
  EXPECT_TRUE(world.AddBox(-1, {0, 0}, {1, 1}, 0).IsNone());
  EXPECT_EQ(world.Count(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Both circles cover the same place and the disabled one was created first, so a query that forgot
// the flag would return it. Disabling leaves the id valid, which is what allows the collider to be
// moved and enabled again later.
TEST(Physics2DTest, DisabledCollidersAreNeverReturned) {
  Physics2D world;
  ColliderId first = world.AddCircle(0, {0, 0}, 1, 0);
  ColliderId second = world.AddCircle(0, {0, 0}, 1, 0);
  world.SetEnabled(first, false);
  std::vector<ColliderId> out;
  EXPECT_EQ(world.OverlapCircle({0, 0}, 1, ALL_LAYERS), second);
  EXPECT_EQ(world.OverlapPoint({0, 0}, ALL_LAYERS, out), 1);
  EXPECT_EQ(world.NearestInCircle({0, 0}, 1, ALL_LAYERS), second);
  EXPECT_TRUE(world.IsValid(first));

  // Disabled before a rebuild, moved while disabled, enabled again: found where it is now.
  for (int i = 0; i < 200; ++i) world.AddCircle(0, {100.f + i, 100}, 0.1f, 0);
  world.Rebuild();
  world.SetPosition(first, {50, 50});
  world.SetEnabled(first, true);
  EXPECT_EQ(world.OverlapCircle({50, 50}, 0.5f, ALL_LAYERS), first);
}

// ---- order and identity

TEST(Physics2DTest, FirstHitIsTheEarliestCreatedNotTheLowestSlot) {
  Physics2D world;
  ColliderId a = world.AddCircle(0, {0, 0}, 1, 1);
  ColliderId b = world.AddCircle(0, {0, 0}, 1, 2);
  ColliderId c = world.AddCircle(0, {0, 0}, 1, 3);
  world.Remove(a);
  ColliderId d = world.AddCircle(0, {0, 0}, 1, 4);  // reuses a's slot
  EXPECT_EQ(d.index, a.index);
  EXPECT_EQ(world.OverlapCircle({0, 0}, 1, ALL_LAYERS), b);
  EXPECT_EQ(All(world, {0, 0}, 1), (std::vector<ColliderId>{b, c, d}));
  world.Remove(b);
  EXPECT_EQ(world.OverlapCircle({0, 0}, 1, ALL_LAYERS), c);
  // The same answer once the grid is rebuilt, whatever the cell size.
  for (float cell : {0.01f, 0.5f, 1000.f}) {
    world.SetCellSize(cell);
    EXPECT_EQ(world.OverlapCircle({0, 0}, 1, ALL_LAYERS), c);
    EXPECT_EQ(All(world, {0, 0}, 1), (std::vector<ColliderId>{c, d}));
  }
}

// An index alone does not identify a collider, because the new one takes over the old one's slot.
// The rest of the id has to tell them apart, or changes through the old id would hit the new
// collider.
TEST(Physics2DTest, StaleIdsAreDetected) {
  Physics2D world;
  ColliderId old = world.AddCircle(0, {0, 0}, 1, 11);
  world.Remove(old);
  ColliderId fresh = world.AddCircle(0, {0, 0}, 1, 22);
  ASSERT_EQ(fresh.index, old.index);
  EXPECT_FALSE(world.IsValid(old));
  EXPECT_TRUE(world.IsValid(fresh));
  // A stale id reads as tag 0, which a live collider may also carry, so the tag is no substitute
  // for IsValid.
  EXPECT_EQ(world.UserTag(old), 0u);
  EXPECT_EQ(world.UserTag(fresh), 22u);
  EXPECT_FALSE(world.IsValid(ColliderId{}));
  // Index 57 lies far beyond the single slot in use and must be turned down, not read.
  EXPECT_FALSE(world.IsValid(ColliderId{57, 1}));

  // Each of the three changes through the stale id is dropped with one warning. The checks below
  // confirm that the collider now in that slot kept its position, its enabled state and its place
  // in the count.
  LogCapture log;
  world.SetPosition(old, {30, 30});
  world.SetEnabled(old, false);
  world.Remove(old);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_EQ(world.Position(fresh), (Vec2{0, 0}));
  EXPECT_TRUE(world.IsEnabled(fresh));
  EXPECT_EQ(world.Count(), 1);
}

// Ids handed out before Clear have to stop being valid, not just disappear from queries.
TEST(Physics2DTest, ClearMakesEveryIdStale) {
  Physics2D world;
  ColliderId a = world.AddCircle(0, {0, 0}, 1, 0);
  ColliderId b = world.AddBox(0, {0, 0}, {1, 1}, 0);
  world.Clear();
  EXPECT_FALSE(world.IsValid(a));
  EXPECT_FALSE(world.IsValid(b));
  EXPECT_EQ(world.Count(), 0);
  EXPECT_FALSE(world.OverlapCircle({0, 0}, 5, ALL_LAYERS));
}

// Follows the counts through each kind of change: layer 5 starts with two colliders, one of them
// disabled, and drops to one when b is removed. A layer change takes a off layer 3 and adds it to
// layer 7.
TEST(Physics2DTest, CountOnLayersFollowsAddsRemovesAndLayerChanges) {
  Physics2D world;
  ColliderId a = world.AddCircle(3, {0, 0}, 1, 0);
  ColliderId b = world.AddBox(5, {0, 0}, {1, 1}, 0);
  world.AddCircle(5, {9, 9}, 1, 0);
  world.SetEnabled(b, false);
  EXPECT_EQ(world.CountOnLayers(LayerBit(5)), 2) << "disabled ones count";
  EXPECT_EQ(world.CountOnLayers(LayerBit(3) | LayerBit(5)), 3);
  world.SetLayer(a, 7);
  EXPECT_EQ(world.CountOnLayers(LayerBit(3)), 0);
  EXPECT_EQ(world.CountOnLayers(LayerBit(7)), 1);
  world.Remove(b);
  EXPECT_EQ(world.CountOnLayers(LayerBit(5)), 1);
  world.Clear();
  EXPECT_EQ(world.CountOnLayers(ALL_LAYERS), 0);
}

// MarkPending only notes that positions are out of date; the callback runs when a query or Rebuild
// next needs them, and once per mark. Here two queries follow the first mark but syncs stays at 1.
// The callback itself calls SetPosition, so the world has to accept changes while it prepares a
// query.
TEST(Physics2DTest, PendingMovesComeInOnceBeforeTheNextQuery) {
  Physics2D world;
  ColliderId a = world.AddCircle(0, {0, 0}, 0.5f, 0);
  // Stands for the position kept outside the world; the callback copies it in.
  Vec2 truth{10, 0};
  int syncs = 0;
  world.SetPendingSync([&] {
    ++syncs;
    world.SetPosition(a, truth);
  });
  EXPECT_TRUE(world.OverlapCircle({0, 0}, 0.1f, ALL_LAYERS)) << "nothing pending yet";
  world.MarkPending();
  EXPECT_EQ(syncs, 0) << "only when asked";
  EXPECT_FALSE(world.OverlapCircle({0, 0}, 0.1f, ALL_LAYERS));
  EXPECT_TRUE(world.OverlapCircle({10, 0}, 0.1f, ALL_LAYERS));
  EXPECT_EQ(syncs, 1);
  truth = {20, 0};
  world.MarkPending();
  world.Rebuild();
  EXPECT_EQ(syncs, 2) << "a rebuild brings them in too";
  EXPECT_EQ(world.Position(a), truth);
  // An empty function detaches the source. Marking after that must neither call it nor stop the
  // query from working with the positions already stored.
  world.SetPendingSync({});
  world.MarkPending();
  std::vector<ColliderId> hits;
  EXPECT_EQ(world.OverlapCircleAll({20, 0}, 0.1f, ALL_LAYERS, hits), 1);
  EXPECT_EQ(syncs, 2) << "removed source";
}

// ---- moving

TEST(Physics2DTest, CollidersMovingAcrossCellsAreFoundWhereTheyAre) {
  // Few moves take the loose path, many force a rebuild; both must agree.
  for (int moved : {1, static_cast<int>(Physics2D::LOOSE_LIMIT) + 10, 500}) {
    Physics2D world(1.0f);
    std::vector<ColliderId> ids;
    for (int i = 0; i < 500; ++i) ids.push_back(world.AddCircle(0, {i * 3.f, 0}, 0.25f, i));
    world.Rebuild();
    for (int i = 0; i < moved; ++i) world.SetPosition(ids[i], {i * 3.f, 40.f});
    SCOPED_TRACE("moved " + std::to_string(moved));
    for (int i = 0; i < moved; ++i) {
      EXPECT_EQ(world.OverlapCircle({i * 3.f, 40.f}, 0.1f, ALL_LAYERS), ids[i]);
      EXPECT_FALSE(world.OverlapCircle({i * 3.f, 0}, 0.1f, ALL_LAYERS));
    }
    // The last circle moves only in the run that moves all 500. In the other runs it must still be
    // found at its old place, x = 1497.
    EXPECT_EQ(world.OverlapCircle({499 * 3.f, 0}, 0.1f, ALL_LAYERS), moved == 500 ? std::nullopt
                                                                                 : std::optional(ids[499]));
  }
}

// b takes over a's slot after the grid was built with a at the origin. An entry left there for
// that slot must not make b appear at the origin.
TEST(Physics2DTest, RemovedCollidersVanishAndNewOnesAppearWithoutRebuild) {
  Physics2D world(1.0f);
  ColliderId a = world.AddCircle(0, {0, 0}, 0.5f, 0);
  world.Rebuild();
  world.Remove(a);
  EXPECT_FALSE(world.OverlapCircle({0, 0}, 0.1f, ALL_LAYERS));
  ColliderId b = world.AddCircle(0, {7, 7}, 0.5f, 0);  // same slot, elsewhere
  EXPECT_EQ(world.OverlapCircle({7, 7}, 0.1f, ALL_LAYERS), b);
  EXPECT_FALSE(world.OverlapCircle({0, 0}, 0.1f, ALL_LAYERS));
}

// ---- queries

TEST(Physics2DTest, OverlapCircleAllClearsTheBufferAndKeepsItsStorage) {
  Physics2D world;
  for (int i = 0; i < 10; ++i) world.AddCircle(0, {0, 0}, 1, 0);
  std::vector<ColliderId> out(3, ColliderId{99, 99});
  out.reserve(64);
  const ColliderId* storage = out.data();
  EXPECT_EQ(world.OverlapCircleAll({0, 0}, 1, ALL_LAYERS, out), 10);
  EXPECT_EQ(out.size(), 10u);
  EXPECT_EQ(out.data(), storage);
  EXPECT_EQ(world.OverlapCircleAll({50, 0}, 1, ALL_LAYERS, out), 0);
  EXPECT_TRUE(out.empty());
}

// The point (2, 0) lies on the circle's edge and on the box's left edge at 3 - 1, so both count.
// At (3, 1.5) the point is above the box's top at 1 and 3.35 from the circle's centre, outside its
// radius of 2.
TEST(Physics2DTest, OverlapPointHitsOnlyShapesContainingIt) {
  Physics2D world;
  ColliderId circle = world.AddCircle(0, {0, 0}, 2, 0);
  ColliderId box = world.AddBox(0, {3, 0}, {2, 2}, 0);
  std::vector<ColliderId> out;
  EXPECT_EQ(world.OverlapPoint({2, 0}, ALL_LAYERS, out), 2);
  EXPECT_EQ(out, (std::vector<ColliderId>{circle, box}));
  EXPECT_EQ(world.OverlapPoint({3, 1.5f}, ALL_LAYERS, out), 0);
}

// A negative radius needs its own check: simply adding it to the circle's 5 would give a reach of
// 4 and still report a hit at the centre.
TEST(Physics2DTest, NegativeQueryRadiusFindsNothing) {
  Physics2D world;
  world.AddCircle(0, {0, 0}, 5, 0);
  EXPECT_FALSE(world.OverlapCircle({0, 0}, -1, ALL_LAYERS));
}

// The distances are 3, 2, 2 and 1. With the nearest filtered out, two colliders tie at 2 and the
// one created first wins.
TEST(Physics2DTest, NearestInCirclePicksTheClosestAcceptedOneTiesByCreation) {
  Physics2D world;
  ColliderId far = world.AddCircle(0, {3, 0}, 0.1f, 1);
  ColliderId tieFirst = world.AddCircle(0, {0, 2}, 0.1f, 2);
  ColliderId tieSecond = world.AddCircle(0, {2, 0}, 0.1f, 3);
  ColliderId nearest = world.AddCircle(0, {1, 0}, 0.1f, 4);
  EXPECT_EQ(world.NearestInCircle({0, 0}, 5, ALL_LAYERS), nearest);
  // The filter is called during the search and reads the world through the id it is given. Turning
  // down a close collider must not end the search, as the far one still has to be found.
  auto notTag4 = [&](ColliderId id) { return world.UserTag(id) != 4; };
  EXPECT_EQ(world.NearestInCircle({0, 0}, 5, ALL_LAYERS, notTag4), tieFirst);
  auto onlyFar = [&](ColliderId id) { return id == far; };
  EXPECT_EQ(world.NearestInCircle({0, 0}, 5, ALL_LAYERS, onlyFar), far);
  EXPECT_FALSE(world.NearestInCircle({0, 0}, 5, ALL_LAYERS, [](ColliderId) { return false; }));
  (void)tieSecond;
}

// Small circles and a wall 10000 wide share one grid. The wall has to be found far from its
// centre, and a query reaching across everything has to return each of the 301 colliders once.
TEST(Physics2DTest, HugeAndTinyCollidersMixWithHugeQueries) {
  Physics2D world;  // automatic cell size from the many small ones
  for (int i = 0; i < 300; ++i) world.AddCircle(0, {static_cast<float>(i), 0}, 0.2f, 0);
  ColliderId wall = world.AddBox(0, {0, 500}, {10000, 2}, 0);
  EXPECT_EQ(world.OverlapCircle({4000, 500}, 0.1f, ALL_LAYERS), wall);
  EXPECT_EQ(static_cast<int>(All(world, {0, 0}, 100000).size()), 301);
  EXPECT_GT(world.CellSize(), 0.f);
}

// ---- against brute force

struct Shadow {
  // The test's own record of a collider, kept after removal so that its place in the creation
  // order stays fixed.
  ColliderId id;
  bool alive = true;
};

// The reference answer: goes through the records in creation order and tests each collider
// directly, without the grid. The alive flag is checked first, so removed ids are not used to ask
// the world for a layer or state.
std::vector<ColliderId> BruteForce(const Physics2D& world, const std::vector<Shadow>& colliders, Vec2 center,
                                   float radius, uint32_t mask) {
  std::vector<ColliderId> hits;  // shadows are in creation order
  for (const Shadow& s : colliders) {
    if (!s.alive || !world.IsEnabled(s.id) || !(mask & LayerBit(world.Layer(s.id)))) continue;
    if (world.Overlaps(s.id, center, radius)) hits.push_back(s.id);
  }
  return hits;
}

class Physics2DRandomTest : public ::testing::TestWithParam<float> {};

// Applies the same kinds of change a game would make over twelve frames and compares three queries
// with BruteForce after each round. The fixed seed makes a failing frame and query come up again
// in the next run of the same build.
TEST_P(Physics2DRandomTest, QueriesMatchBruteForce) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> coord(-50, 50), size(0.05f, 2.f), unit(0, 1);
  std::uniform_int_distribution<int> layer(0, 7);
  Physics2D world(GetParam());
  std::vector<Shadow> colliders;
  // Appends one random collider to both the world and the records, about 70 percent circles. Both
  // must grow together, because BruteForce relies on the records being in creation order.
  auto add = [&] {
    Vec2 p{coord(rng), coord(rng)};
    ColliderId id = unit(rng) < 0.7f ? world.AddCircle(layer(rng), p, size(rng), 0)
                                     : world.AddBox(layer(rng), p, {size(rng) * 2, size(rng)}, 0, unit(rng) * 360);
    colliders.push_back({id});
  };
  for (int i = 0; i < 2000; ++i) add();

  std::vector<ColliderId> out;
  for (int frame = 0; frame < 12; ++frame) {
    // Some frames move nearly everything (rebuild), some only a few (loose path).
    float moveShare = frame % 3 == 0 ? 0.9f : 0.01f;
    for (Shadow& s : colliders) {
      if (!s.alive) continue;
      // One roll picks at most one change. With a share of 0.01, rolls below 0.01 move the
      // collider by up to 2.5 per axis, those up to 0.013 switch it on or off, and those up to
      // 0.015 remove it.
      float roll = unit(rng);
      if (roll < moveShare) world.SetPosition(s.id, world.Position(s.id) + Vec2{coord(rng), coord(rng)} * 0.05f);
      else if (roll < moveShare + 0.003f) world.SetEnabled(s.id, !world.IsEnabled(s.id));
      else if (roll < moveShare + 0.005f) {
        world.Remove(s.id);
        s.alive = false;
      }
    }
    // Adding after the removals gives freed slots a chance to be reused, so creation order and
    // slot order drift apart.
    for (int i = 0; i < 5; ++i) add();
    for (int q = 0; q < 60; ++q) {
      Vec2 c{coord(rng), coord(rng)};
      // Every tenth query is large enough to cover much of the field; the others have a radius
      // between 0.1 and 4.
      float r = q % 10 == 0 ? 40.f : size(rng) * 2;
      // The random masks cover just the eight layers in use, and may be zero, in which case
      // nothing may match.
      uint32_t mask = q % 4 == 0 ? ALL_LAYERS : static_cast<uint32_t>(rng()) & 0xFFu;
      std::vector<ColliderId> expected = BruteForce(world, colliders, c, r, mask);
      world.OverlapCircleAll(c, r, mask, out);
      // Compares order as well as content. ASSERT ends the test at the first mismatch, since later
      // frames would only repeat the failure.
      ASSERT_EQ(out, expected) << "frame " << frame << " query " << q;
      std::optional<ColliderId> first = world.OverlapCircle(c, r, mask);
      ASSERT_EQ(first, expected.empty() ? std::nullopt : std::optional(expected.front()));
      world.OverlapPoint(c, mask, out);
      // A point query has to agree exactly with a circle query of radius 0.
      ASSERT_EQ(out, BruteForce(world, colliders, c, 0, mask));
    }
  }
}

// The name uses ten times the cell size because a test name cannot contain a dot: 0.3 becomes
// Cell3 and 25 becomes Cell250.
INSTANTIATE_TEST_SUITE_P(CellSizes, Physics2DRandomTest, ::testing::Values(0.f, 0.3f, 2.f, 25.f),
                         [](const auto& info) { return "Cell" + std::to_string(static_cast<int>(info.param * 10)); });

}  // namespace

// ---- collider components

TEST(ColliderComponentTest, FollowsAChangeAnywhereUpItsChainAndOnlyThen) {
  engine::Scene scene;
  engine::GameObject& root = scene.CreateGameObject("Level");
  engine::GameObject& middle = root.CreateChild("Group");
  engine::GameObject& leaf = middle.CreateChild("Building");
  auto& collider = leaf.AddComponent<engine::CircleCollider2D>();
  leaf.transform().SetLocalPosition({1, 0, 0});
  scene.Step(0.02f);
  // Reads the position from the physics world on each call, not from the transform, so it shows
  // what the component has passed on.
  auto at = [&] { return scene.physics().Position(collider.Id()); };
  EXPECT_EQ(at(), (Vec2{1, 0}));
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on one another and depend on this order. The first four put the leaf at (2,
  // 0), (0, 2), (0, 6) and (0, 11).
  const Change changes[] = {
      {"the object moved", [&] { leaf.transform().SetLocalPosition({2, 0, 0}); }},
      {"its parent turned", [&] { middle.transform().SetLocalRotation(engine::Quat::Euler(0, 0, 90)); }},
      {"the root scaled", [&] { root.transform().SetLocalScale({3, 3, 3}); }},
      {"the root moved", [&] { root.transform().SetLocalPosition({0, 5, 0}); }},
      {"it was moved under the root", [&] { leaf.SetParent(&root, false); }},
  };
  for (const Change& change : changes) {
    change.apply();
    scene.Step(0.02f);
    Vec2 expected = leaf.transform().position().xy();
    EXPECT_NEAR(at().x, expected.x, 1e-5f) << change.what;
    EXPECT_NEAR(at().y, expected.y, 1e-5f) << change.what;
  }
  // Standing still, the collider stays put even if moved behind the component's back.
  scene.physics().SetPosition(collider.Id(), {-9, -9});
  scene.Step(0.02f);
  EXPECT_EQ(at(), (Vec2{-9, -9})) << "nothing up the chain changed: no new composition";
  // A new local change makes the component write again, which replaces the position set by hand.
  leaf.transform().SetLocalPosition({0, 0, 0});
  scene.Step(0.02f);
  EXPECT_EQ(at(), leaf.transform().position().xy());
}
