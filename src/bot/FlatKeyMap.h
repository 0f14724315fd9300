#pragma once
// Whole-number values by 64-bit key in one open-addressed table: the planner's memos
// look keys up hundreds of thousands of times a decision, and a node per key would
// cost a cache miss per look-up. A key and its value share a slot, so a look-up that
// hits at once reads one cache line. The all-ones key is reserved.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quarnel::Bot::V3 {

class FlatKeyMap {
 public:
  static constexpr uint64_t RESERVED = ~0ull;

  // The value stored under `key`, first set to `absent` when the key is new.
  int& FindOrInsert(uint64_t key, int absent) {
    if (key == RESERVED) ThrowReserved();
    if (2 * (_count + 1) > _slots.size()) Grow();  // at most half full: short probes
    size_t mask = _slots.size() - 1;
    for (size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
      Slot& s = _slots[slot];
      if (s.Key == key) return s.Value;
      if (s.Key != RESERVED) continue;
      s = {key, absent};
      ++_count;
      return s.Value;
    }
  }
  void Clear();
  size_t Size() const { return _count; }

 private:
  struct Slot {
    uint64_t Key;
    int Value;
  };

  size_t SlotOf(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> _shift); }
  void Grow();
  [[noreturn]] static void ThrowReserved();

  std::vector<Slot> _slots;
  size_t _count = 0;
  int _shift = 64;
};

}  // namespace Quarnel::Bot::V3
