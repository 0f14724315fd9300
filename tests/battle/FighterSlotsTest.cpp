/*
 * Checks storage that keeps fighters' data by index while handles stay valid as entries move. Each
 * entry carries its creation number in position.x, so a test can tell after Remove, Arrange,
 * Compact or SortByCreation which entry ended up where. Removal leaves a hole that a later Arrange
 * or Compact closes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/Fighter.h"
#include "battle/FighterSlots.h"

namespace {

// Entries named by their position's x: the order they were added in.
struct Numbered {
  FighterSlots slots;
  std::vector<FighterSlots::Handle> handles;

  explicit Numbered(int count) {
    for (int i = 0; i < count; ++i) {
      FighterSlots::Entry entry;
      entry.position = {static_cast<float>(i), 0, 0};
      handles.push_back(slots.Add(entry));
    }
  }
  int NameAt(uint32_t index) const { return static_cast<int>(slots.positions[index].x); }
  std::vector<int> InCreationOrder() const {
    std::vector<int> names;
    // The list can still name removed slots until the next compaction, hence the check on alive.
    for (uint32_t i : slots.byCreation)
      if (slots.alive[i]) names.push_back(NameAt(i));
    return names;
  }
};

TEST(FighterSlots, ArrangedEntriesKeepTheirHandlesAndCreationOrder) {
  Numbered n(10);
  n.slots.Remove(n.handles[3]);
  n.slots.Remove(n.handles[7]);
  std::vector<uint32_t> order;
  // The body sees 9 down to 0; a condition of i >= 0 would hold forever for an unsigned index.
  for (uint32_t i = 10; i-- > 0;)
    if (n.slots.alive[i]) order.push_back(i);
  n.slots.Arrange(order);  // backwards, holes left out
  ASSERT_EQ(n.slots.Size(), 8);
  EXPECT_EQ(n.slots.Holes(), 0);
  EXPECT_EQ(n.NameAt(0), 9);
  for (int i = 0; i < 10; ++i) {
    int index = n.slots.IndexOf(n.handles[static_cast<size_t>(i)]);
    if (i == 3 || i == 7) {
      EXPECT_EQ(index, -1) << i;
      continue;
    }
    ASSERT_GE(index, 0) << i;
    EXPECT_EQ(n.NameAt(static_cast<uint32_t>(index)), i);
  }
  EXPECT_EQ(n.InCreationOrder(), (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9}));
  FighterSlots::Entry late;
  late.position = {10, 0, 0};
  n.slots.Add(late);
  // Name 0 sits last in the arranged part, at index 7, so Compact has a gap to close in front of
  // the late entry.
  n.slots.Remove(n.handles[0]);
  n.slots.Compact();
  EXPECT_EQ(n.InCreationOrder(), (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10}));
  EXPECT_EQ(n.slots.byCreation.size(), 8u) << "the creation list loses its holes with the slots";
  EXPECT_EQ(n.NameAt(0), 9) << "squeezing keeps the arranged order";
}

TEST(FighterSlots, SortByCreationDropsHolesWhetherFewOrMany) {
  Numbered n(200);
  std::vector<uint32_t> order(200);
  // 37 shares no factor with 200, so each entry appears once: slot 1 takes entry 37, slot 6 takes
  // entry 22.
  for (uint32_t i = 0; i < 200; ++i) order[i] = (i * 37) % 200;  // a shuffle
  n.slots.Arrange(order);
  for (int dead : {5, 50, 51, 199}) n.slots.Remove(n.handles[static_cast<size_t>(dead)]);
  for (size_t take : {size_t{6}, size_t{200}}) {  // a few are sorted, many walk the creation list
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i < take; ++i) indices.push_back(i);
    std::vector<int> expected;
    for (uint32_t i : indices)
      if (n.slots.alive[i]) expected.push_back(n.NameAt(i));
    std::sort(expected.begin(), expected.end());
    n.slots.SortByCreation(indices);
    std::vector<int> got;
    for (uint32_t i : indices) got.push_back(n.NameAt(i));
    EXPECT_EQ(got, expected) << take;
  }
}

}  // namespace
