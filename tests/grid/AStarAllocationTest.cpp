/*
 * Measures the heap use of path searches by reading the global allocation counter before and after
 * each one and taking the difference. A seeded 256 by 256 picture gives the grid its walls, and
 * one unmeasured search comes first, so that storage the pathfinder keeps is already in place. A
 * long, a short and a failing search are then measured on the same pathfinder.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "GridTestWorld.h"
#include "grid/AStarPathfinder.h"

using Quarnel::Pathfinding::AStarPathfinder;
using Quarnel::Pathfinding::Node;

namespace {

std::vector<std::string> RandomPicture(int size, double density, unsigned seed) {
  std::mt19937 random(seed);
  std::bernoulli_distribution blocked(density);
  std::vector<std::string> rows(static_cast<size_t>(size), std::string(static_cast<size_t>(size), '.'));
  for (auto& row : rows)
    for (char& cell : row) cell = blocked(random) ? '#' : '.';
  // The corners are the ends of the long search, and a blocked target would leave it without a
  // path.
  rows.front().front() = rows.back().back() = '.';
  return rows;
}

// After the first search on a grid, a search allocates the two arrays of the path
// it returns and nothing for the nodes it expands.
TEST(AStarAllocationTest, ASearchAllocatesOnlyItsPath) {
  constexpr int SIZE = 256;
  gridtest::GridTestWorld world(SIZE, SIZE);
  world.Picture().Draw(RandomPicture(SIZE, 0.2, 7));
  AStarPathfinder pathfinder(engine::Ref<Quarnel::Pathfinding::IGrid>(world.Grid()));
  Node corner{true, 0, 0}, farCorner{true, SIZE - 1, SIZE - 1}, near{true, 3, 3};
  ASSERT_FALSE(pathfinder.FindPath(corner, farCorner).IsEmpty()) << "warm-up; the seed must leave a route";

  // Both counts are taken before the assertions, whose own work could allocate and blur the
  // difference.
  uint64_t before = gridtest::AllocationCount();
  auto longPath = pathfinder.FindPath(corner, farCorner);
  uint64_t longSearch = gridtest::AllocationCount() - before;
  // Read here because the next search replaces it.
  int longExpanded = pathfinder.LastExpandedCount();

  before = gridtest::AllocationCount();
  auto shortPath = pathfinder.FindPath(corner, near);
  uint64_t shortSearch = gridtest::AllocationCount() - before;

  ASSERT_FALSE(longPath.IsEmpty());
  ASSERT_FALSE(shortPath.IsEmpty());
  EXPECT_GT(longExpanded, 1000);
  EXPECT_EQ(longSearch, 2u) << "Graph and World, over " << longExpanded << " expanded nodes";
  EXPECT_EQ(shortSearch, 2u);

  before = gridtest::AllocationCount();
  // Column 261 lies outside the grid's 0 to 255.
  EXPECT_TRUE(pathfinder.FindPath(corner, Node{true, SIZE + 5, 0}).IsEmpty());
  EXPECT_EQ(gridtest::AllocationCount() - before, 0u) << "a search that finds nothing allocates nothing";
}

}  // namespace
