#include "bot/FlatKeyMap.h"

#include <stdexcept>

namespace Quarnel::Bot::V3 {

namespace {
constexpr int FIRST_SHIFT = 64 - 10;  // 1,024 slots
}  // namespace

void FlatKeyMap::Clear() {
  _keys.clear();
  _values.clear();
  _count = 0;
  _shift = 64;
}

size_t FlatKeyMap::SlotOf(uint64_t key) const {
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> _shift);
}

int& FlatKeyMap::FindOrInsert(uint64_t key, int absent) {
  if (key == RESERVED) throw std::invalid_argument("FlatKeyMap: the all-ones key is reserved");
  if (2 * (_count + 1) > _keys.size()) Grow();  // at most half full: short probes
  size_t mask = _keys.size() - 1;
  for (size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
    if (_keys[slot] == key) return _values[slot];
    if (_keys[slot] != RESERVED) continue;
    _keys[slot] = key;
    _values[slot] = absent;
    ++_count;
    return _values[slot];
  }
}

void FlatKeyMap::Grow() {
  std::vector<uint64_t> keys = std::move(_keys);
  std::vector<int> values = std::move(_values);
  _shift = keys.empty() ? FIRST_SHIFT : _shift - 1;
  _keys.assign(size_t{1} << (64 - _shift), RESERVED);
  _values.assign(_keys.size(), 0);
  _count = 0;
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] != RESERVED) FindOrInsert(keys[i], values[i]);
}

}  // namespace Quarnel::Bot::V3
