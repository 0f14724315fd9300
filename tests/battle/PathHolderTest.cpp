/*
 * Checks the paths that buildings cache to one another: where the four nodes lie, how wide they
 * are, how long the path is, and what happens to unknown targets, cleared caches and hand-edited
 * ways. Most tests add buildings, call GeneratePaths and then read the result through GetPath or
 * CachedWays. The order matters, since a building added after the paths were generated has no path
 * leading to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "engine/Log.h"

using namespace battle_test;
using engine::Vec3;

namespace {

// Distance of p along the line from a to b, and its signed offset to the left of it.
struct LineCoords {
  float along;
  float left;
};
// The points a and b must differ, or there is no direction to measure along. Travel along +x has
// +y on its left; from (2, 3) to (8, 11) the direction is (0.6, 0.8) and left is (-0.8, 0.6).
LineCoords CoordsOf(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 d = (b - a).Normalized();
  Vec3 leftDir{-d.y, d.x, 0};
  return {Vec3::Dot(p - a, d), Vec3::Dot(p - a, leftDir)};
}

class PathHolderTest : public BattleFixture {};

TEST(PathHolderRotation, KeepsTheSinglePrecisionCosineOfNinetyDegrees) {
  Vec3 left = PathHolder::RotateVectorByAngle({1, 0, 0}, 90);
  // Ninety degrees in single precision is slightly more than a right angle, so the cosine is a
  // tiny negative number. The exact comparison fails if the rotation rounds it to zero or computes
  // it in double precision.
  EXPECT_EQ(left.x, -4.371139e-8f);
  EXPECT_EQ(left.y, 1.f);
  Vec3 right = PathHolder::RotateVectorByAngle({1, 0, 0.5f}, -90);
  EXPECT_EQ(right.x, -4.371139e-8f);
  EXPECT_EQ(right.y, -1.f);
  EXPECT_EQ(right.z, 0.5f) << "the rotation is about z";
}

TEST_F(PathHolderTest, TenUnitsApartWithTargetScaleOneGivesNodesAtZeroOneNineAndTen) {
  Vec3 a{2, 3, 0}, b{8, 11, 0};  // 10 apart, not along an axis
  Building& from = AddBuilding("A", a, PlayerType::First);
  Building& to = AddBuilding("B", b, PlayerType::Second);
  GeneratePaths();

  PathArray path = from.GetPath(to);
  ASSERT_EQ(path->size(), 4u);
  // The inner nodes stand one target scale away from each end: 0 + 1 = 1 and 10 - 1 = 9.
  const float expectedAlong[4] = {0, 1, 9, 10};
  for (size_t i = 0; i < 4; ++i) {
    LineCoords mid = CoordsOf((*path)[i].GetPointByStep(0.5f), a, b);
    EXPECT_NEAR(mid.along, expectedAlong[i], 1e-5) << "node " << i;
    EXPECT_NEAR(mid.left, 0, 1e-5) << "node " << i;
    EXPECT_EQ((*path)[i].Center, Vec3{}) << "generated paths leave Center at zero";
  }
  // Both end nodes have no width: Left and Right meet in the building's centre.
  EXPECT_EQ((*path)[0].Left, a);
  EXPECT_EQ((*path)[0].Right, a);
  EXPECT_EQ((*path)[3].Left, b);
  EXPECT_EQ((*path)[3].Right, b);
  for (size_t i : {1u, 2u}) {
    const PathNode& node = (*path)[i];
    EXPECT_NEAR(Vec3::Distance(node.Left, node.Right), 2, 1e-5) << "middle nodes are 2 wide";
    EXPECT_NEAR(CoordsOf(node.Left, a, b).left, 1, 1e-5) << "Left is left of the direction of travel";
    // Step 0 is the Left edge and step 1 the Right one, so a quarter of the 2 unit width lies at 1
    // - 0.25 * 2 = 0.5 to the left.
    EXPECT_NEAR(CoordsOf(node.GetPointByStep(0.25f), a, b).left, 0.5f, 1e-5);
  }
}

TEST_F(PathHolderTest, WidthIsTheTargetsScaleAndBurstWidthTheSendersScale) {
  // Unequal scales show which building sets what. Towards Big the first inner node is 2 from the
  // start and 2 * 2 = 4 wide; back towards Small it is only 0.5 from x 20, at 19.5.
  Building& small = AddBuilding("Small", {0, 0, 0}, PlayerType::First, 0.5f);
  Building& big = AddBuilding("Big", {20, 0, 0}, PlayerType::Second, 2);
  GeneratePaths();

  PathArray toBig = small.GetPath(big);
  EXPECT_NEAR((*toBig)[1].GetPointByStep(0.5f).x, 2, 1e-5);
  EXPECT_NEAR(Vec3::Distance((*toBig)[1].Left, (*toBig)[1].Right), 4, 1e-5);
  PathArray toSmall = big.GetPath(small);
  EXPECT_NEAR((*toSmall)[1].GetPointByStep(0.5f).x, 19.5f, 1e-5);
  EXPECT_FLOAT_EQ(small.BurstWidth(), 0.5f);
  EXPECT_FLOAT_EQ(big.BurstWidth(), 2);
}

TEST_F(PathHolderTest, MidpointDistanceMatchesCentreDistanceUnlessTheBuildingsAreTooClose) {
  struct Case {
    float apart;
    bool longer;
  };
  // The inner nodes cross once the buildings are less than 2 apart. At 2.5 the stretches are 1 +
  // 0.5 + 1 = 2.5, but at 1.5 the nodes lie at 0, 1, 0.5 and 1.5, which also adds up to 2.5.
  for (Case c : {Case{10, false}, Case{2.5f, false}, Case{1.5f, true}}) {
    buildings.clear();
    Building& a = AddBuilding("A", {0, 0, 0}, PlayerType::First);
    Building& b = AddBuilding("B", {0, c.apart, 0}, PlayerType::Second);
    GeneratePaths();
    if (c.longer) {
      EXPECT_GT(a.GetDistance(b), c.apart + 0.5f) << "the middle stretch runs backwards";
    } else {
      EXPECT_NEAR(a.GetDistance(b), c.apart, 1e-4) << c.apart;
    }
    EXPECT_EQ(a.GetDistance(a), 0);
  }
}

TEST_F(PathHolderTest, OneBuildingGivesAnEmptyCacheAndUnknownTargetsAnEmptyPathWithAnError) {
  Building& alone = AddBuilding("Alone", {0, 0, 0}, PlayerType::First);
  GeneratePaths();
  EXPECT_TRUE(alone.GetPathHolder()->CachedWays().empty());

  // Added after GeneratePaths, so the cache has no entry for it. The lookup still returns a path
  // that can be dereferenced, just one without nodes.
  Building& stranger = AddBuilding("Stranger", {5, 0, 0}, PlayerType::Second);
  engine::LogCapture log;
  EXPECT_TRUE(alone.GetPath(stranger)->empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PathHolder]"));
}

TEST_F(PathHolderTest, ClearAllCacheForgetsEveryPath) {
  Building& a = AddBuilding("A", {0, 0, 0}, PlayerType::First);
  Building& b = AddBuilding("B", {5, 0, 0}, PlayerType::Second);
  Building& c = AddBuilding("C", {0, 5, 0}, PlayerType::Third);
  GeneratePaths();
  EXPECT_EQ(a.GetPathHolder()->CachedWays().size(), 2u);
  EXPECT_EQ(a.GetPathHolder()->CachedWays()[0].Target, engine::Ref<Building>(b)) << "array order";

  a.GetPathHolder()->ClearAllCache();
  engine::LogCapture log;
  EXPECT_TRUE(a.GetPathHolder()->CachedWays().empty());
  EXPECT_TRUE(a.GetPath(c)->empty());
  // The cache is rebuilt from the list passed in, so c is reachable again while b, which is not in
  // it, stays unknown.
  a.GetPathHolder()->GeneratePathCache({engine::Ref<Building>(a), engine::Ref<Building>(c)});
  EXPECT_EQ(a.GetPath(c)->size(), 4u);
  EXPECT_TRUE(a.GetPath(b)->empty());
}

TEST_F(PathHolderTest, WayEditingRoundTripsThroughSceneNodes) {
  Building& a = AddBuilding("A", {0, 0, 0}, PlayerType::First);
  AddBuilding("B", {6, 0, 0}, PlayerType::Second);
  GeneratePaths();
  Way way = a.GetPathHolder()->CachedWays()[0];
  way.Edit(a.gameObject());
  ASSERT_TRUE(way.IsEdit);
  ASSERT_EQ(way.ScenePath.size(), 4u);
  way.ScenePath[1].Left->transform().SetPosition({1, 3, 0});
  // Reset copies the stored path back onto the scene nodes, discarding the move made above. Save
  // goes the other way and also ends the editing.
  way.Reset();
  EXPECT_EQ(way.ScenePath[1].Left->transform().position(), (*way.Path)[1].Left);

  way.ScenePath[2].Right->transform().SetPosition({5, -2, 0});
  way.Save();
  EXPECT_FALSE(way.IsEdit);
  EXPECT_TRUE(way.ScenePath.empty());
  EXPECT_EQ((*way.Path)[2].Right, (Vec3{5, -2, 0}));
  // The nodes are looked for only after a frame, so the test does not require them to be gone as
  // soon as Save returns.
  Step();
  for (const auto& child : a.gameObject().children()) EXPECT_NE(child->name(), "Container") << "editing nodes dropped";
}

}  // namespace
