/*
 * Copies a spawn point, remaps its building reference for clones, and looks up the building that a
 * side starts with.
 */
#include "match/SpawnPoint.h"

#include "battle/Building.h"
#include "engine/GameObject.h"

SpawnPoint::SpawnPoint(const SpawnPoint& other)
    : ComponentT(other), _spawnType(other._spawnType), _selected(other._selected) {
  SetHooks(0);
}

void SpawnPoint::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_selected); }

bool SpawnPoint::SetOwner(PlayerType side) {
  _selected = gameObject().GetComponentInChildren<Building>();
  // The lookup has already replaced _selected, so a failure also drops any earlier selection.
  if (!_selected) return false;
  _selected->SetStartOwner(side);
  return true;
}
