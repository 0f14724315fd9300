#pragma once
// The search's open list as a binary heap: the entry with the smallest cost comes
// out first and, among equal costs, the one that entered first. That is the order
// a front-to-back scan for a strictly smaller cost would give, at log n a step.
// A cost may only go down while its entry waits (the heuristic part never changes).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quarnel::Pathfinding {

class OpenList {
 public:
  // Empties the list; slots below slotLimit may be pushed. Keeps its memory.
  void Clear(int slotLimit);
  bool Empty() const { return _heap.empty(); }
  int Count() const { return static_cast<int>(_heap.size()); }
  bool Contains(int slot) const;
  void Push(int slot, int cost);
  // The slot must be in the list, and the cost no higher than its current one.
  void DecreaseCost(int slot, int cost);
  int PopMin();

 private:
  struct Entry {
    int cost;
    uint32_t order;  // when it entered; a search pushes fewer than 2^32 nodes
    int slot;
  };
  static bool Before(const Entry& a, const Entry& b) {
    return a.cost != b.cost ? a.cost < b.cost : a.order < b.order;
  }
  void EnsureSlot(int slot);
  void SiftUp(size_t at);
  void SiftDown(size_t at);
  void Place(size_t at, const Entry& entry);

  std::vector<Entry> _heap;
  std::vector<int> _position;  // per slot: its place in _heap, -1 when not there
  uint32_t _nextOrder = 0;
};

}  // namespace Quarnel::Pathfinding
