/*
 * Keeps a binary heap of slots together with a table from slot to heap place, which lets a waiting
 * entry be found and made cheaper without a scan. Each move of an entry goes through Place or
 * updates the table beside it, since a stale place would make DecreaseCost change the wrong entry.
 */
#include "grid/OpenList.h"

namespace Quarnel::Pathfinding {

void OpenList::Clear(int slotLimit) {
  // Popped slots are already at -1, so only those still waiting need a reset, and this must happen
  // before the heap forgets them.
  for (const Entry& e : _heap) _position[static_cast<size_t>(e.slot)] = -1;
  _heap.clear();
  _nextOrder = 0;
  EnsureSlot(slotLimit - 1);
}

void OpenList::EnsureSlot(int slot) {
  if (slot >= static_cast<int>(_position.size())) _position.resize(static_cast<size_t>(slot) + 1, -1);
}

bool OpenList::Contains(int slot) const {
  return slot >= 0 && slot < static_cast<int>(_position.size()) && _position[static_cast<size_t>(slot)] >= 0;
}

void OpenList::Push(int slot, int cost) {
  EnsureSlot(slot);
  _heap.push_back(Entry{cost, _nextOrder++, slot});
  _position[static_cast<size_t>(slot)] = static_cast<int>(_heap.size() - 1);
  SiftUp(_heap.size() - 1);
}

void OpenList::DecreaseCost(int slot, int cost) {
  size_t at = static_cast<size_t>(_position[static_cast<size_t>(slot)]);
  // The entry keeps its order number, so among equal costs it still ranks by when it first
  // entered.
  _heap[at].cost = cost;
  SiftUp(at);
}

// The list must not be empty.
int OpenList::PopMin() {
  int slot = _heap.front().slot;
  _position[static_cast<size_t>(slot)] = -1;
  Entry last = _heap.back();
  _heap.pop_back();
  // When the popped entry was the last one, there is no root left to refill.
  if (!_heap.empty()) {
    Place(0, last);
    SiftDown(0);
  }
  return slot;
}

void OpenList::Place(size_t at, const Entry& entry) {
  _heap[at] = entry;
  _position[static_cast<size_t>(entry.slot)] = static_cast<int>(at);
}

void OpenList::SiftUp(size_t at) {
  Entry moving = _heap[at];
  while (at > 0) {
    size_t parent = (at - 1) / 2;
    if (!Before(moving, _heap[parent])) break;
    Place(at, _heap[parent]);
    at = parent;
  }
  Place(at, moving);
}

void OpenList::SiftDown(size_t at) {
  Entry moving = _heap[at];
  size_t count = _heap.size();
  for (;;) {
    size_t child = 2 * at + 1;
    if (child >= count) break;
    if (child + 1 < count && Before(_heap[child + 1], _heap[child])) ++child;
    if (!Before(_heap[child], moving)) break;
    Place(at, _heap[child]);
    at = child;
  }
  Place(at, moving);
}

}  // namespace Quarnel::Pathfinding
