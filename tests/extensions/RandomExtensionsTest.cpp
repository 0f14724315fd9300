/*
 * Checks picking a random element from a collection and a random index by weight. Generators made
 * with a fixed seed make the statistical checks repeat the same draws on each run, and the counts
 * are compared with the expected shares within a margin. Empty collections and weights that add up
 * to zero have fixed results.
 */
#include "extensions/RandomExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using Quarnel::Extensions::RandomExtensions;

namespace {

// None comes first and so has the value 0, which is what a value-initialised Side holds.
enum class Side { None, Left, Right };

TEST(RandomExtensionsElement, EmptyCollectionGivesTheEmptyValue) {
  engine::Random random;
  EXPECT_EQ(RandomExtensions::RandomElement(std::vector<int>{}, random), 0);
  EXPECT_EQ(RandomExtensions::RandomElement(std::vector<std::string>{}, random), "");
  EXPECT_EQ(RandomExtensions::RandomElement(std::vector<Side>{}, random), Side::None);
}

TEST(RandomExtensionsElement, EveryElementCanComeOutAndNothingElse) {
  engine::Random random(7);
  const std::vector<int> values = {10, 20, 30};
  std::map<int, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[RandomExtensions::RandomElement(values, random)];
  ASSERT_EQ(seen.size(), 3u);
  // About 1000 of the 3000 draws should fall on each value, so 800 leaves room for chance.
  for (int value : values) EXPECT_GT(seen[value], 800) << value;
}

TEST(RandomExtensionsElement, SameSeedSameChoices) {
  const std::vector<std::string> values = {"a", "b", "c", "d"};
  // Each call builds its own generator from the same seed; a shared one would go on where the
  // first call stopped.
  auto draw = [&values] {
    engine::Random random(99);
    std::string picks;
    for (int i = 0; i < 50; ++i) picks += RandomExtensions::RandomElement(values, random);
    return picks;
  };
  EXPECT_EQ(draw(), draw());
}

// An empty list gives 0 as well, so callers must not take the result as a valid index without
// checking the list.
TEST(RandomExtensionsWeight, AllZeroWeightsAlwaysGiveTheFirstIndex) {
  engine::Random random(1);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(RandomExtensions::IndexByWeight({0.f, 0.f}, random), 0);
  EXPECT_EQ(RandomExtensions::IndexByWeight({}, random), 0);
}

// The weights add up to 4, so index 0 should take 1/4 of the draws and index 2 should take 3/4.
TEST(RandomExtensionsWeight, IndicesComeOutInProportionToTheirWeights) {
  engine::Random random(3);
  const std::vector<float> weights = {1.f, 0.f, 3.f};
  std::map<int, int> seen;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) ++seen[RandomExtensions::IndexByWeight(weights, random)];
  EXPECT_NEAR(seen[0] / double(draws), 0.25, 0.02);
  EXPECT_NEAR(seen[2] / double(draws), 0.75, 0.02);
  // A zero weight after a positive one is never chosen: its running total equals the one before.
  EXPECT_EQ(seen[1], 0);
}

TEST(RandomExtensionsWeight, SingleWeightIsAlwaysChosen) {
  engine::Random random(5);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(RandomExtensions::IndexByWeight({2.5f}, random), 0);
}

}  // namespace
