/*
 * Tests SquaredGrid in small worlds of unit cells: which cells colliders block, which neighbours a
 * node has, what a step costs, and how world positions and cells convert into each other. The
 * blocking tests place colliders, call GenerateField and compare the model as a picture through
 * Walkability. Colliders have to be in the scene before GenerateField runs, since that is the call
 * that probes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GridTestWorld.h"
#include "engine/Log.h"

using engine::Vec3;
using gridtest::GridTestWorld;
using Quarnel::Pathfinding::Node;
using Option = Quarnel::Field::Field::ReturningOption;

namespace {

// Draws the model as rows of '.' and '#', the same layout PictureGrid reads. On the way it checks
// that each node carries the coordinates of the slot it sits in.
std::vector<std::string> Walkability(const Quarnel::Pathfinding::SquaredGrid& grid) {
  const auto& model = grid.Model();
  std::vector<std::string> rows(static_cast<size_t>(model.Rows()), std::string(static_cast<size_t>(model.Columns()), '.'));
  for (int c = 0; c < model.Columns(); ++c)
    for (int r = 0; r < model.Rows(); ++r) {
      const Node& n = model.At(c, r);
      EXPECT_EQ(n.FieldX, c);
      EXPECT_EQ(n.FieldY, r);
      if (!n.Walkable) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
    }
  return rows;
}

TEST(SquaredGridTest, CollidersOnTheMaskBlockTheCellsTheyTouch) {
  GridTestWorld world(4, 3);
  world.AddCircle(world.CellCentre(1, 1), 0.3f, 3);
  world.AddCircle(world.CellCentre(3, 0), 0.3f, 5);  // another layer: ignored by the mask
  world.AddBox(world.CellCentre(0, 2), {0.4f, 0.4f}, 3);
  world.Grid().SetCollisionTestMask(engine::LayerBit(3));
  world.Grid().GenerateField();
  EXPECT_EQ(Walkability(world.Grid()), (std::vector<std::string>{"....", ".#..", "#..."}));
  EXPECT_EQ(world.Grid().Size(), (Quarnel::Field::Vector3Int{4, 3, 1}));
}

TEST(SquaredGridTest, TheProbeIsHalfACellWide) {
  GridTestWorld world(3, 1);
  // Between cells 0 and 1, reaching 0.1 into each probe circle of radius 0.5.
  world.AddCircle((world.CellCentre(0, 0) + world.CellCentre(1, 0)) * 0.5f, 0.1f);
  world.Grid().GenerateField();
  // Cell 2 stays open because its centre is 1.5 from the collider, beyond 0.5 + 0.1.
  EXPECT_EQ(Walkability(world.Grid()), (std::vector<std::string>{"##."}));
}

TEST(SquaredGridTest, IgnoredCollidersDoNotBlockButOthersStillDo) {
  GridTestWorld world(3, 1);
  auto building = world.AddCircle(world.CellCentre(0, 0), 0.3f);
  world.AddCircle(world.CellCentre(2, 0), 0.3f);
  auto shared = world.AddCircle(world.CellCentre(1, 0), 0.3f);
  world.AddCircle(world.CellCentre(1, 0), 0.2f);  // made later, so a first-hit probe would only see `shared`
  // Cell 0 opens because its only collider is ignored, while cell 1 stays blocked by the second
  // circle under the ignored one. The ignore list lasts for this call only, as the plain
  // GenerateField below blocks all three cells again.
  world.Grid().GenerateField({building, shared});
  EXPECT_EQ(Walkability(world.Grid()), (std::vector<std::string>{".##"}));
  world.Grid().GenerateField();
  EXPECT_EQ(Walkability(world.Grid()), (std::vector<std::string>{"###"}));
}

TEST(SquaredGridTest, WithoutAFieldThereAreNoCells) {
  engine::Scene scene;
  auto& grid = scene.CreateGameObject("Bare").AddComponent<Quarnel::Pathfinding::SquaredGrid>();
  engine::LogCapture log;
  grid.GenerateField();
  EXPECT_TRUE(grid.Model().Empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no Field"));
  // The node 0, 0 is off the edge of an empty model, so asking for its neighbours has to give an
  // empty list and not index into it.
  EXPECT_TRUE(grid.GetNeighbours(Node{true, 0, 0}).empty());
}

// The order matters as well as the set: LiteralFindPath opens nodes in this order and settles
// equal costs by position in its open list.
TEST(SquaredGridTest, NeighboursComeColumnByColumnAndStayInside) {
  GridTestWorld world(3, 3);
  world.Grid().GenerateField();
  auto cells = [&](const Node& n) {
    std::vector<std::pair<int, int>> out;
    for (const Node& m : world.Grid().GetNeighbours(n)) out.emplace_back(m.FieldX, m.FieldY);
    return out;
  };
  using Cells = std::vector<std::pair<int, int>>;
  EXPECT_EQ(cells(Node{true, 1, 1}), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(cells(Node{true, 0, 0}), (Cells{{0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(cells(Node{true, -1, 1}), (Cells{{0, 0}, {0, 1}, {0, 2}})) << "a node just off the edge touches it";
  // FieldX is the largest int, so adding 1 to reach the next column would overflow. No cell
  // touches it, and the list is empty.
  EXPECT_TRUE(cells(Node{true, 2147483647, 0}).empty());
}

struct HeuristicCase {
  Node a, b;
  int cost;
};

// The cost is 14 for each diagonal step plus 10 for each remaining straight one. From 0, 0 to 3, 1
// that is one diagonal and two straight steps, 14 + 20 = 34. The world has a single cell, so the
// nodes need not lie inside the grid, and the pair at 2, 2 shows that Walkable does not affect the
// cost.
TEST(SquaredGridTest, HeuristicCountsDiagonalsAs14AndStraightStepsAs10) {
  GridTestWorld world(1, 1);
  for (const HeuristicCase& c : {HeuristicCase{{true, 0, 0}, {true, 2, 2}, 28}, HeuristicCase{{true, 0, 0}, {true, 3, 1}, 34},
                                 HeuristicCase{{true, 5, 1}, {true, 1, 0}, 44}, HeuristicCase{{true, 2, 2}, {false, 2, 2}, 0},
                                 HeuristicCase{{true, 0, 7}, {true, 0, 0}, 70}})
    EXPECT_EQ(world.Grid().GetHeuristic(c.a, c.b), c.cost) << c.a.FieldX << "," << c.a.FieldY;
}

TEST(SquaredGridTest, WorldToCellTruncatesAndIsTakenAsWalkable) {
  GridTestWorld world(3, 3);
  world.AddCircle(world.CellCentre(1, 1), 0.3f);
  world.Grid().GenerateField();
  Node centre = world.Grid().GetField(world.CellCentre(1, 1));
  EXPECT_TRUE(centre.Walkable) << "not looked up in the model";
  EXPECT_EQ(centre.FieldX, 1);
  EXPECT_EQ(centre.FieldY, 1);
  // Cell coordinate 1.7 truncates to 1, and -0.5 towards zero, to 0.
  Node between = world.Grid().GetField(world.GetField().GetWorldFromField(1.7f, -0.5f, 0));
  EXPECT_EQ(between.FieldX, 1);
  EXPECT_EQ(between.FieldY, 0);
  Node far = world.Grid().GetField({1e30f, 0, 0});
  // A large positive x gives a large negative column because the axes run opposite ways. The value
  // is far outside the range of int, so it has to be limited before the conversion.
  EXPECT_LT(far.FieldX, -1000000) << "saturated, not wrapped";
  Node nowhere = world.Grid().GetField({0, NAN, 0});
  // NaN has no integer value in C++, and the grid settles on row 0 for it.
  EXPECT_EQ(nowhere.FieldY, 0);
}

// Clamping holds columns and rows to 0..2 in both directions: a far world point gives cell 2, 0,
// and the node 7, -3 gives the world position of that same cell.
TEST(SquaredGridTest, SnappingModeAppliesBothWays) {
  GridTestWorld world(3, 3);
  world.Grid().SetSnappingMode(Option::Clamped);
  Node clamped = world.Grid().GetField({-50, 50, 0});
  EXPECT_EQ(clamped.FieldX, 2);
  EXPECT_EQ(clamped.FieldY, 0);
  Vec3 corner = world.Grid().GetWorld(Node{true, 7, -3});
  EXPECT_FLOAT_EQ(corner.x, world.CellCentre(2, 0).x);
  EXPECT_FLOAT_EQ(corner.y, world.CellCentre(2, 0).y);
}

}  // namespace
