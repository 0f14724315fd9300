/*
 * Checks linear remapping of a value between ranges and the lazy listing of k-element index
 * combinations. Remapping is compared with a table of worked results. The combinations are
 * compared with short written-out lists and with a brute-force reference, then probed for empty
 * input, restarting and the reuse of one result array. That reuse is why results are copied out
 * before the sequence moves on.
 */
#include "extensions/MathExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>

using Quarnel::Extensions::MathExtensions;

namespace {

using Combination = std::vector<int>;

// The push_back copies each result; keeping pointers or references would leave them all showing
// whatever the shared array held last.
std::vector<Combination> Collect(int selectAmount, int length) {
  std::vector<Combination> results;
  for (const Combination& picked : MathExtensions::Combinations(selectAmount, length)) results.push_back(picked);
  return results;
}

// Every ascending k-subset by brute force, sorted: the order the sequence must keep.
std::vector<Combination> Reference(int selectAmount, int length) {
  std::vector<Combination> results;
  // Each bit of the mask stands for one index, so with length 3 the mask 5 (binary 101) gives {0,
  // 2}. The shift needs a length below the bit width of unsigned.
  for (unsigned mask = 0; mask < (1u << length); ++mask) {
    Combination picked;
    for (int i = 0; i < length; ++i)
      if (mask & (1u << i)) picked.push_back(i);
    if (static_cast<int>(picked.size()) == selectAmount) results.push_back(picked);
  }
  // Masks do not count up in lexicographic order: for 2 of 4, mask 6 gives {1, 2} before mask 9
  // gives {0, 3}.
  std::sort(results.begin(), results.end());
  return results;
}

struct RemapCase {
  float value, fromMin, fromMax, toMin, toMax, expected;
};

// Values outside the source range carry on along the line, so 15 from [0, 10] gives 1.5 in [0, 1].
// A target may also run backwards.
TEST(MathExtensionsRemap, MapsLinearlyWithoutClamping) {
  const std::vector<RemapCase> cases = {
      {5, 0, 10, 0, 1, 0.5f},  {15, 0, 10, 0, 1, 1.5f}, {-5, 0, 10, 0, 1, -0.5f},
      {2, 1, 3, 10, 20, 15.f}, {5, 0, 10, 10, 0, 5.f},  {0.25f, 0, 1, -1, 1, -0.5f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(MathExtensions::Remap(c.value, c.fromMin, c.fromMax, c.toMin, c.toMax), c.expected)
        << c.value << " from [" << c.fromMin << ", " << c.fromMax << "] to [" << c.toMin << ", " << c.toMax << "]";
}

TEST(MathExtensionsCombinations, KnownOrders) {
  EXPECT_EQ(Collect(2, 3), (std::vector<Combination>{{0, 1}, {0, 2}, {1, 2}}));
  EXPECT_EQ(Collect(3, 3), (std::vector<Combination>{{0, 1, 2}}));
  EXPECT_EQ(Collect(1, 3), (std::vector<Combination>{{0}, {1}, {2}}));
  EXPECT_EQ(Collect(3, 5), (std::vector<Combination>{{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 3}, {0, 2, 4},
                                                     {0, 3, 4}, {1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}}));
}

// Choosing 0 yields no result at all, not one empty combination, as do negative amounts and
// amounts above the length.
TEST(MathExtensionsCombinations, NothingToChooseYieldsNothing) {
  for (auto [k, n] : std::vector<std::pair<int, int>>{{0, 0}, {0, 4}, {4, 3}, {-1, 3}, {2, -1}, {1, 0}})
    EXPECT_TRUE(Collect(k, n).empty()) << k << " of " << n;
}

// Starts at k = 1 because the reference would give one empty subset for k = 0, where the sequence
// gives nothing.
TEST(MathExtensionsCombinations, MatchesEverySubsetInLexicographicOrder) {
  for (int n = 1; n <= 8; ++n)
    for (int k = 1; k <= n; ++k) EXPECT_EQ(Collect(k, n), Reference(k, n)) << k << " of " << n;
}

TEST(MathExtensionsCombinations, EachIterationStartsOver) {
  auto combinations = MathExtensions::Combinations(2, 4);
  std::vector<Combination> first, second;
  for (const Combination& c : combinations) {
    first.push_back(c);
    if (first.size() == 2) break;  // a partial pass must not disturb the next one
  }
  for (const Combination& c : combinations) second.push_back(c);
  EXPECT_EQ(first, (std::vector<Combination>{{0, 1}, {0, 2}}));
  EXPECT_EQ(second, Reference(2, 4));
}

TEST(MathExtensionsCombinations, OneArrayIsReusedForEveryResult) {
  auto combinations = MathExtensions::Combinations(2, 3);
  auto it = combinations.begin();
  // The pointer is taken before the step and read after it: {0, 1} has become {0, 2} in place.
  const Combination* array = &*it;
  ++it;
  EXPECT_EQ(&*it, array);
  EXPECT_EQ(*array, (Combination{0, 2}));
}

}  // namespace
