#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "bot/RunArena.h"

namespace {

using Quarnel::Bot::V3::ArenaAllocator;
using Quarnel::Bot::V3::ArenaVector;
using Quarnel::Bot::V3::RunArena;

// Sizes and alignments mixed, some larger than a block: every piece is aligned and none
// overlaps another (each is filled with its own byte and read back at the end).
TEST(RunArena, PiecesAreAlignedAndApart) {
  RunArena arena;
  struct Piece {
    unsigned char* At;
    size_t Size;
  };
  std::vector<Piece> pieces;
  const size_t sizes[] = {1, 3, 8, 24, 100, 4096, 70000, 5, 200000, 16};
  const size_t aligns[] = {1, 2, 4, 8, 16};
  for (int round = 0; round < 40; ++round)
    for (size_t s = 0; s < std::size(sizes); ++s) {
      size_t align = aligns[(s + static_cast<size_t>(round)) % std::size(aligns)];
      auto* at = static_cast<unsigned char*>(arena.Allocate(sizes[s], align));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % align, 0u) << sizes[s] << " " << align;
      std::memset(at, static_cast<int>(pieces.size() % 251), sizes[s]);
      pieces.push_back({at, sizes[s]});
    }
  for (size_t p = 0; p < pieces.size(); ++p)
    for (size_t i = 0; i < pieces[p].Size; i += 97) ASSERT_EQ(pieces[p].At[i], p % 251) << p;
}

// Lists in one arena grow past a block, move and keep their items apart.
TEST(RunArena, ListsInOneArenaKeepTheirItems) {
  RunArena arena;
  ArenaVector<int> small{ArenaAllocator<int>(arena)};
  ArenaVector<double> large{ArenaAllocator<double>(arena)};
  for (int i = 0; i < 50000; ++i) {
    large.push_back(i * 0.5);
    if (i % 7 == 0) small.push_back(i);
  }
  ArenaVector<int> moved = std::move(small);
  ASSERT_EQ(moved.size(), 7143u);
  for (size_t i = 0; i < moved.size(); ++i) ASSERT_EQ(moved[i], static_cast<int>(7 * i));
  for (size_t i = 0; i < large.size(); ++i) ASSERT_EQ(large[i], static_cast<double>(i) * 0.5);
  EXPECT_TRUE(moved.get_allocator() == large.get_allocator());
}

}  // namespace
