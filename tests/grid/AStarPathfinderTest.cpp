/*
 * Checks the pathfinder on small drawn grids with routes worked out by hand, then against a plain
 * reference search on random ones. Find builds a fresh world from a picture, points a new
 * pathfinder at its grid and searches; both stay in the fixture, so a test can search again,
 * rescan or destroy the grid afterwards. Results are compared as cell lists, as world positions
 * that run parallel to them, and as the number of nodes expanded.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GridTestWorld.h"
#include "LiteralAStar.h"
#include "engine/Log.h"
#include "grid/AStarPathfinder.h"

using gridtest::GridTestWorld;
using Quarnel::Pathfinding::AStarPathfinder;
using Quarnel::Pathfinding::Node;
using Quarnel::Pathfinding::Path;

namespace {

using Cells = std::vector<std::pair<int, int>>;

Cells CellsOf(const Path& path) {
  Cells cells;
  for (const Node& n : path.Graph) cells.emplace_back(n.FieldX, n.FieldY);
  return cells;
}

// The node says walkable even where the picture has a wall, so blocking has to come from the grid
// and not from the argument.
Node At(int x, int y) { return Node{true, x, y}; }

class AStarPathfinderTest : public ::testing::Test {
 protected:
  // The first string is row y = 0 and its length sets the number of columns, so a picture needs at
  // least one row. A second call replaces both world and pathfinder.
  Path Find(const std::vector<std::string>& picture, Node start, Node target) {
    world = std::make_unique<GridTestWorld>(static_cast<int>(picture.front().size()), static_cast<int>(picture.size()));
    world->Picture().Draw(picture);
    pathfinder = std::make_unique<AStarPathfinder>(engine::Ref<Quarnel::Pathfinding::IGrid>(world->Grid()));
    return pathfinder->FindPath(start, target);
  }
  std::unique_ptr<GridTestWorld> world;
  std::unique_ptr<AStarPathfinder> pathfinder;
};

TEST_F(AStarPathfinderTest, StartEqualToTargetIsASingleNode) {
  Path path = Find({"...", "...", "..."}, At(1, 2), At(1, 2));
  EXPECT_EQ(CellsOf(path), (Cells{{1, 2}}));
  ASSERT_EQ(path.World.size(), 1u);
  EXPECT_EQ(path.World[0], world->CellCentre(1, 2));
}

TEST_F(AStarPathfinderTest, OpenGridCornerToCornerIsTheDiagonal) {
  Path path = Find({"...", "...", "..."}, At(0, 0), At(2, 2));
  EXPECT_EQ(CellsOf(path), (Cells{{0, 0}, {1, 1}, {2, 2}}));
  for (size_t i = 0; i < path.Graph.size(); ++i) EXPECT_EQ(path.World[i], world->Grid().GetWorld(path.Graph[i]));
}

TEST_F(AStarPathfinderTest, AnEnclosedTargetExhaustsTheReachableArea) {
  Path path = Find({".....",
                    ".###.",
                    ".#.#.",
                    ".###.",
                    "....."},
                   At(0, 0), At(2, 2));
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_TRUE(path.World.empty());
  // 25 cells less 8 walls and the enclosed target leave 16, the start among them.
  EXPECT_EQ(pathfinder->LastExpandedCount(), 16) << "every open cell of the ring";
}

TEST_F(AStarPathfinderTest, TheStartCellMayBeBlockedButTheTargetMayNot) {
  Path fromWall = Find({"#..", "...", "..."}, At(0, 0), At(2, 0));
  EXPECT_EQ(CellsOf(fromWall), (Cells{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_TRUE(fromWall.Graph[0].Walkable) << "the start is the node it was given";
  EXPECT_TRUE(Find({"..#", "...", "..."}, At(0, 0), At(2, 0)).IsEmpty());
}

TEST_F(AStarPathfinderTest, GoesAroundAWall) {
  Path path = Find({"..#..",
                    "..#..",
                    "..#..",
                    "....."},
                   At(0, 0), At(4, 0));
  // The wall leaves one gap, at (2,3). The step into it from (1,2) passes the corner of the wall
  // cell (2,2), so a diagonal beside a wall is allowed. Going by (0,1) in place of (1,1) would
  // cost the same, so the list also pins how ties are broken.
  EXPECT_EQ(CellsOf(path), (Cells{{0, 0}, {1, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 1}, {4, 0}}));
}

TEST_F(AStarPathfinderTest, WorldPositionsGoThroughTheGridsCells) {
  Find({"....", "....", "...."}, At(0, 0), At(0, 0));
  Path path = pathfinder->FindPath(world->CellCentre(3, 0), world->CellCentre(0, 2));
  EXPECT_EQ(CellsOf(path).front(), std::make_pair(3, 0));
  EXPECT_EQ(CellsOf(path).back(), std::make_pair(0, 2));
  // Three columns and two rows apart takes three moves, two of them diagonal, hence four nodes.
  EXPECT_EQ(path.Graph.size(), 4u);
}

TEST_F(AStarPathfinderTest, AGoneGridGivesNoPath) {
  Find({"..."}, At(0, 0), At(2, 0));
  // Destroys the grid under the living pathfinder, which must notice this and not read it.
  world.reset();
  engine::LogCapture log;
  EXPECT_TRUE(pathfinder->FindPath(At(0, 0), At(2, 0)).IsEmpty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "grid is gone"));
}

TEST_F(AStarPathfinderTest, ScanReprobesTheScene) {
  Find({"..."}, At(0, 0), At(0, 0));
  auto wall = world->AddCircle(world->CellCentre(1, 0), 0.3f);
  pathfinder->Scan();
  EXPECT_TRUE(pathfinder->FindPath(At(0, 0), At(2, 0)).IsEmpty()) << "a 3 x 1 corridor cut in the middle";
  // The wall is still in the scene; passing it to Scan leaves it out of the probe, and the cell
  // opens again.
  pathfinder->Scan({wall});
  EXPECT_EQ(pathfinder->FindPath(At(0, 0), At(2, 0)).Graph.size(), 3u);
}

// Random grids, starts and targets (some off the grid, some on walls): the same
// route, node for node, and the same number of nodes expanded as the plain search.
TEST_F(AStarPathfinderTest, MatchesThePlainSearchOnRandomGrids) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 300; ++round) {
    int columns = 1 + static_cast<int>(random() % 18), rows = 1 + static_cast<int>(random() % 18);
    double density = static_cast<double>(random() % 45) / 100.0;
    std::vector<std::string> picture(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), '.'));
    for (auto& row : picture)
      for (char& cell : row)
        if (std::uniform_real_distribution<double>(0, 1)(random) < density) cell = '#';
    // Gives -1 to count inclusive, one step off the grid at either end: with 18 columns, -1 and 18
    // are outside.
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count + 2)) - 1; };
    Node start = At(pick(columns), pick(rows)), target = At(pick(columns), pick(rows));
    Path path = Find(picture, start, target);
    gridtest::LiteralResult expected = gridtest::LiteralFindPath(world->Grid(), start, target);
    std::string where = "round " + std::to_string(round);
    ASSERT_EQ(path.Graph.size(), expected.path.Graph.size()) << where;
    for (size_t i = 0; i < path.Graph.size(); ++i) {
      EXPECT_TRUE(SameValue(path.Graph[i], expected.path.Graph[i])) << where << " node " << i;
      EXPECT_EQ(path.World[i], expected.path.World[i]) << where << " node " << i;
    }
    EXPECT_EQ(pathfinder->LastExpandedCount(), expected.expanded) << where;
  }
}

TEST(NodeTest, CellEqualityAndValueEquality) {
  // Nodes are equal when their cells are, with walkability left out; SameValue and the hash take
  // it into account.
  Node open{true, 2, 3}, wall{false, 2, 3}, other{true, 3, 2};
  EXPECT_TRUE(open == wall);
  EXPECT_FALSE(open != wall);
  EXPECT_FALSE(SameValue(open, wall));
  EXPECT_NE(std::hash<Node>{}(open), std::hash<Node>{}(wall));
  EXPECT_TRUE(open != other);
}

}  // namespace
