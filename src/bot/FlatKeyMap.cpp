/*
 * Empties and enlarges the table; after Clear it has no slots at all, and the next insert grows it
 * afresh.
 */
#include "bot/FlatKeyMap.h"

#include <stdexcept>

namespace Quarnel::Bot::V3 {

namespace {
constexpr int FIRST_SHIFT = 64 - 10;  // 1,024 slots
}  // namespace

void FlatKeyMap::Clear() {
  _slots.clear();
  _count = 0;
  _shift = 64;
}

void FlatKeyMap::ThrowReserved() { throw std::invalid_argument("FlatKeyMap: the all-ones key is reserved"); }

void FlatKeyMap::Grow() {
  std::vector<Slot> old = std::move(_slots);
  // The hash's top 64 - _shift bits pick the slot, so one less doubles the table: 54 gives 1,024
  // slots, 53 gives 2,048.
  _shift = old.empty() ? FIRST_SHIFT : _shift - 1;
  _slots.assign(size_t{1} << (64 - _shift), Slot{RESERVED, 0});
  _count = 0;
  for (const Slot& s : old)
    if (s.Key != RESERVED) FindOrInsert(s.Key, s.Value);
}

}  // namespace Quarnel::Bot::V3
