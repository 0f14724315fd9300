#pragma once
// Whole-number values by 64-bit key in one open-addressed table: the planner's memos
// look keys up hundreds of thousands of times a decision, and a node per key would
// cost a cache miss per look-up. The all-ones key is reserved.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quarnel::Bot::V3 {

class FlatKeyMap {
 public:
  static constexpr uint64_t RESERVED = ~0ull;

  // The value stored under `key`, first set to `absent` when the key is new.
  int& FindOrInsert(uint64_t key, int absent);
  void Clear();
  size_t Size() const { return _count; }

 private:
  size_t SlotOf(uint64_t key) const;
  void Grow();

  std::vector<uint64_t> _keys;
  std::vector<int> _values;
  size_t _count = 0;
  int _shift = 64;
};

}  // namespace Quarnel::Bot::V3
