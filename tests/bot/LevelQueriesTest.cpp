/*
 * Checks the table of paths and growth that is filled by Capture from two callbacks, or by the
 * setters, and read afterwards. Building ids outside the table are ignored when written, and give
 * no path or a default StateInfo when read.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "PlannerTestWorld.h"

namespace {

using namespace PlannerTesting;

TEST(LevelQueries, CaptureAsksEveryOtherBuildingOnceAndNeverItself) {
  std::set<std::pair<int, int>> asked;
  int calls = 0;
  auto path = [&](int s, int t) {
    ++calls;
    asked.insert({s, t});
    return StraightPath({static_cast<float>(s), 0, 0}, {static_cast<float>(t), 0, 0}, 0.5f);
  };
  auto growth = [](int id, PlayerType p) { return StateInfo{static_cast<float>(id), static_cast<float>(p)}; };
  LevelQueries q = LevelQueries::Capture(3, path, growth);
  // Three buildings make 3 * 2 = 6 ordered pairs; an equally large set means no pair was asked
  // twice.
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(asked.size(), 6u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(asked.count({i, i}), 0u);
  EXPECT_TRUE(q.GetPath(0, 2));
  EXPECT_FALSE(q.GetPath(1, 1));
  EXPECT_EQ(q.AttackedStateInfo(2, PlayerType::Fifth), (StateInfo{2, 5}));
}

TEST(LevelQueries, UnknownBuildingsHaveNoPathAndNoGrowth) {
  LevelQueries q(2);
  q.SetPath(0, 1, StraightPath({0, 0, 0}, {1, 0, 0}, 0.5f));
  q.SetPath(0, 5, StraightPath({0, 0, 0}, {1, 0, 0}, 0.5f));  // ignored
  q.SetAttackedStateInfo(-1, PlayerType::First, {3, 3});         // ignored
  EXPECT_TRUE(q.GetPath(0, 1));
  EXPECT_FALSE(q.GetPath(1, 0));
  EXPECT_FALSE(q.GetPath(0, 5));
  EXPECT_FALSE(q.GetPath(-1, 0));
  EXPECT_EQ(q.AttackedStateInfo(7, PlayerType::First), StateInfo{});
  // The building is known here, so only the player value can cause the default answer.
  EXPECT_EQ(q.AttackedStateInfo(0, static_cast<PlayerType>(42)), StateInfo{});
  EXPECT_EQ(LevelQueries().BuildingCount(), 0);
}

}  // namespace
