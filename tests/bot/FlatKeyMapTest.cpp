#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>

#include "bot/FlatKeyMap.h"

namespace {

using Quarnel::Bot::V3::FlatKeyMap;

// Keys alike in their low or high bits (as the planner's slot-and-amount keys are) and
// random ones, through several growths: every key keeps its own value.
TEST(FlatKeyMap, EveryKeyKeepsItsValueThroughGrowth) {
  FlatKeyMap map;
  std::map<uint64_t, int> expected;
  std::mt19937_64 rng(3);
  for (int i = 0; i < 20000; ++i) {
    uint64_t key = i % 3 == 0 ? static_cast<uint64_t>(i) << 32 : (i % 3 == 1 ? static_cast<uint64_t>(i) : rng() >> 1);
    int& value = map.FindOrInsert(key, -1);
    if (value == -1) value = i;
    expected.emplace(key, value);
  }
  EXPECT_EQ(map.Size(), expected.size());
  for (const auto& [key, value] : expected) EXPECT_EQ(map.FindOrInsert(key, -2), value) << key;
  EXPECT_EQ(map.Size(), expected.size());  // looking up adds nothing
}

TEST(FlatKeyMap, ANewKeyStartsAtTheGivenValueAndClearForgetsAll) {
  FlatKeyMap map;
  EXPECT_EQ(map.FindOrInsert(0, 7), 7);
  map.FindOrInsert(0, 7) = 9;
  EXPECT_EQ(map.FindOrInsert(0, 7), 9);
  map.Clear();
  EXPECT_EQ(map.Size(), 0u);
  EXPECT_EQ(map.FindOrInsert(0, 4), 4);
  EXPECT_THROW(map.FindOrInsert(FlatKeyMap::RESERVED, 0), std::invalid_argument);
}

}  // namespace
