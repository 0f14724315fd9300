/*
 * Keeps fighters as parallel arrays, where one index names the same fighter in each, and hands out
 * handles that stay valid while indices change. Add appends at the end; Remove only marks a hole,
 * so indices hold still until Compact or Arrange squeezes the holes out and rewrites the handle
 * table. byCreation lists indices oldest first, whatever order the arrays are in. A new array must
 * also go through Add, Compact, Arrange and Truncate, or its indices drift from the rest.
 */
#include "battle/FighterSlots.h"

#include <algorithm>

#include "battle/Fighter.h"

FighterSlots::Handle FighterSlots::Add(const Entry& entry) {
  uint32_t handle = TakeHandle();
  // Taken before the pushes, while the size is still the index the new entry will get.
  _indexOfHandle[handle] = Size();
  fighters.push_back(entry.fighter);
  alive.push_back(1);
  transforms.push_back(entry.transform);
  positions.push_back(entry.position);
  rotations.push_back(entry.rotation);
  destinations.push_back(entry.destination);
  speeds.push_back(entry.speed);
  tolerances.push_back(entry.tolerance);
  arrived.push_back(0);
  stale.push_back(0);
  contactRadii.push_back(entry.contactRadius);
  enemyMasks.push_back(entry.enemyMask);
  colliderRadii.push_back(entry.colliderRadius);
  layerBits.push_back(entry.layerBit);
  sides.push_back(entry.side);
  enemySides.push_back(entry.enemies);
  colliders.push_back(entry.collider);
  handles.push_back(handle);
  serials.push_back(_nextSerial++);
  byCreation.push_back(static_cast<uint32_t>(_indexOfHandle[handle]));
  return {handle, _generation[handle]};
}

uint32_t FighterSlots::TakeHandle() {
  if (!_freeHandles.empty()) {
    uint32_t handle = _freeHandles.back();
    _freeHandles.pop_back();
    return handle;
  }
  _indexOfHandle.push_back(-1);
  _generation.push_back(1);
  return static_cast<uint32_t>(_indexOfHandle.size() - 1);
}

int FighterSlots::IndexOf(Handle handle) const {
  if (handle.index >= _indexOfHandle.size() || _generation[handle.index] != handle.generation) return -1;
  return _indexOfHandle[handle.index];
}

void FighterSlots::Remove(Handle handle) {
  int index = IndexOf(handle);
  if (index < 0) return;
  auto i = static_cast<size_t>(index);
  fighters[i].Reset();
  alive[i] = 0;
  transforms[i] = nullptr;
  arrived[i] = 0;
  stale[i] = 0;
  colliders[i] = {};
  layerBits[i] = 0;
  _indexOfHandle[handle.index] = -1;
  // Makes old copies of the handle miss: removing {5, 1} leaves handle 5 at generation 2, so
  // IndexOf({5, 1}) gives -1 even once 5 is reused, and a second Remove does nothing. Zero is
  // skipped on wrapping, as new handles start at 1.
  if (++_generation[handle.index] == 0) _generation[handle.index] = 1;
  _freeHandles.push_back(handle.index);
  ++_holes;
}

// One array at a time: each pass streams through its own memory, where moving whole
// entries would touch every array for every fighter.
template <typename T>
size_t FighterSlots::Squeeze(std::vector<T>& values) const {
  size_t kept = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!alive[i]) continue;
    // kept is at most i, so no value is overwritten before it is read. With alive 1,0,1,1 the
    // values at 2 and 3 move to 1 and 2, and 3 is returned; the tail is left for Truncate.
    if (i != kept) values[kept] = std::move(values[i]);
    ++kept;
  }
  return kept;
}

void FighterSlots::Compact() {
  if (_holes == 0) return;
  _newIndex.resize(alive.size());
  int32_t next = 0;
  for (size_t i = 0; i < alive.size(); ++i) _newIndex[i] = alive[i] ? next++ : -1;
  Squeeze(fighters);
  Squeeze(transforms);
  Squeeze(positions);
  Squeeze(rotations);
  Squeeze(destinations);
  Squeeze(speeds);
  Squeeze(tolerances);
  Squeeze(arrived);
  Squeeze(stale);
  Squeeze(contactRadii);
  Squeeze(enemyMasks);
  Squeeze(colliderRadii);
  Squeeze(layerBits);
  Squeeze(sides);
  Squeeze(enemySides);
  Squeeze(colliders);
  Squeeze(serials);
  size_t kept = Squeeze(handles);
  for (size_t i = 0; i < kept; ++i) _indexOfHandle[handles[i]] = static_cast<int32_t>(i);
  std::fill(alive.begin(), alive.begin() + static_cast<std::ptrdiff_t>(kept), uint8_t{1});  // last: the others read it
  Truncate(kept);
  Renumber();
  _holes = 0;
}

// Gathering array by array streams each array on its own, as Squeeze does; the
// spare keeps its memory for the next time.
template <typename T>
void FighterSlots::Gather(std::vector<T>& values, const std::vector<uint32_t>& order) {
  // One spare per element type, shared by the arrays of that type; the swapped-out buffer becomes
  // the next spare.
  auto& spare = std::get<std::vector<T>>(_spares);
  spare.resize(order.size());
  for (size_t k = 0; k < order.size(); ++k) spare[k] = std::move(values[order[k]]);
  values.swap(spare);
  spare.clear();
}

// The order must name each living index once: one left out loses its entry, and a repeated one
// would be moved from twice. With four slots, slot 1 a hole and order 3,0,2, _newIndex becomes
// 1,-1,2,0.
void FighterSlots::Arrange(const std::vector<uint32_t>& order) {
  _newIndex.assign(alive.size(), -1);
  for (size_t k = 0; k < order.size(); ++k) _newIndex[order[k]] = static_cast<int32_t>(k);
  Gather(fighters, order);
  Gather(transforms, order);
  Gather(positions, order);
  Gather(rotations, order);
  Gather(destinations, order);
  Gather(speeds, order);
  Gather(tolerances, order);
  Gather(arrived, order);
  Gather(stale, order);
  Gather(contactRadii, order);
  Gather(enemyMasks, order);
  Gather(colliderRadii, order);
  Gather(layerBits, order);
  Gather(sides, order);
  Gather(enemySides, order);
  Gather(colliders, order);
  Gather(serials, order);
  Gather(handles, order);
  alive.assign(order.size(), 1);
  for (size_t i = 0; i < handles.size(); ++i) _indexOfHandle[handles[i]] = static_cast<int32_t>(i);
  Renumber();
  _holes = 0;
}

// Rewrites the creation list in place from _newIndex, which the caller must fill first. Holes drop
// out and the order stays: 0,1,2,3 with _newIndex 1,-1,2,0 becomes 1,2,0.
void FighterSlots::Renumber() {
  size_t kept = 0;
  for (uint32_t old : byCreation)
    if (_newIndex[old] >= 0) byCreation[kept++] = static_cast<uint32_t>(_newIndex[old]);
  byCreation.resize(kept);
}

void FighterSlots::SortByCreation(std::vector<uint32_t>& indices) {
  auto living = [this](uint32_t i) { return i < alive.size() && alive[i]; };
  // Few: sort them. Many: one walk of the creation list is cheaper than the sort.
  constexpr size_t FEW_OF = 16;
  // With 1600 entries in the creation list, 99 indices are sorted (99 * 16 = 1584) and 100 take
  // the walk. Either way dead or out-of-range indices are dropped.
  if (indices.size() * FEW_OF < byCreation.size()) {
    indices.erase(std::remove_if(indices.begin(), indices.end(), [&](uint32_t i) { return !living(i); }),
                  indices.end());
    std::sort(indices.begin(), indices.end(), [this](uint32_t a, uint32_t b) { return CreatedBefore(a, b); });
    return;
  }
  _marks.assign(alive.size(), 0);
  for (uint32_t i : indices)
    if (living(i)) _marks[i] = 1;
  indices.clear();
  for (uint32_t i : byCreation)
    if (_marks[i]) indices.push_back(i);
}

void FighterSlots::Truncate(size_t size) {
  fighters.resize(size);
  alive.resize(size);
  transforms.resize(size);
  positions.resize(size);
  rotations.resize(size);
  destinations.resize(size);
  speeds.resize(size);
  tolerances.resize(size);
  arrived.resize(size);
  stale.resize(size);
  contactRadii.resize(size);
  enemyMasks.resize(size);
  colliderRadii.resize(size);
  layerBits.resize(size);
  sides.resize(size);
  enemySides.resize(size);
  colliders.resize(size);
  serials.resize(size);
  handles.resize(size);
}

void FighterSlots::Clear() {
  // Remove leaves the array sizes alone, so the loop stays valid, and it bumps each generation, so
  // handles given out earlier miss afterwards.
  for (size_t i = 0; i < fighters.size(); ++i)
    if (alive[i]) Remove({handles[i], _generation[handles[i]]});
  Truncate(0);
  byCreation.clear();
  _holes = 0;
}
