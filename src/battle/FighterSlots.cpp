#include "battle/FighterSlots.h"

#include <algorithm>

#include "battle/Fighter.h"

FighterSlots::Handle FighterSlots::Add(const Entry& entry) {
  uint32_t handle = TakeHandle();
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
    if (i != kept) values[kept] = std::move(values[i]);
    ++kept;
  }
  return kept;
}

void FighterSlots::Compact() {
  if (_holes == 0) return;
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
  size_t kept = Squeeze(handles);
  for (size_t i = 0; i < kept; ++i) _indexOfHandle[handles[i]] = static_cast<int32_t>(i);
  std::fill(alive.begin(), alive.begin() + static_cast<std::ptrdiff_t>(kept), uint8_t{1});  // last: the others read it
  Truncate(kept);
  _holes = 0;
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
  handles.resize(size);
}

void FighterSlots::Clear() {
  for (size_t i = 0; i < fighters.size(); ++i)
    if (alive[i]) Remove({handles[i], _generation[handles[i]]});
  Truncate(0);
  _holes = 0;
}
