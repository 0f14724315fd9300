/*
 * Stores paths and growth values in two flat tables, filled by Capture or the setters and read by
 * building index. Setters ignore unknown buildings or sides and getters answer them with an empty
 * value, so indices are checked before a table is touched.
 */
#include "bot/LevelQueries.h"

namespace Quarnel::Bot::V3 {

namespace {
const PathArray NO_PATH;
}

// A negative count becomes 0. The tables are sized from _buildingCount, which works because it is
// declared before them.
LevelQueries::LevelQueries(int buildingCount)
    : _buildingCount(buildingCount > 0 ? buildingCount : 0),
      _paths(static_cast<size_t>(_buildingCount) * static_cast<size_t>(_buildingCount)),
      _attackedStates(static_cast<size_t>(_buildingCount) * PLAYER_TYPE_COUNT) {}

// An empty lookup is skipped and leaves its table at default values; a building's path to itself
// is never asked for.
LevelQueries LevelQueries::Capture(int buildingCount, const PathLookup& path, const AttackedStateLookup& attacked) {
  LevelQueries queries(buildingCount);
  for (int source = 0; source < queries._buildingCount; ++source) {
    for (int target = 0; target < queries._buildingCount; ++target)
      if (source != target && path) queries.SetPath(source, target, path(source, target));
    for (PlayerType player : ALL_PLAYER_TYPES)
      if (attacked) queries.SetAttackedStateInfo(source, player, attacked(source, player));
  }
  return queries;
}

bool LevelQueries::IsPlayer(PlayerType player) {
  int p = static_cast<int>(player);
  return p >= 0 && p < PLAYER_TYPE_COUNT;
}

// Row by source: with 4 buildings, source 2 and target 3 give 11. Both ids must have been checked
// already.
size_t LevelQueries::PathIndex(int sourceId, int targetId) const {
  return static_cast<size_t>(sourceId) * static_cast<size_t>(_buildingCount) + static_cast<size_t>(targetId);
}

size_t LevelQueries::StateIndex(int buildingId, PlayerType player) const {
  return static_cast<size_t>(buildingId) * PLAYER_TYPE_COUNT + static_cast<size_t>(player);
}

void LevelQueries::SetPath(int sourceId, int targetId, PathArray path) {
  if (IsBuilding(sourceId) && IsBuilding(targetId)) _paths[PathIndex(sourceId, targetId)] = std::move(path);
}

void LevelQueries::SetAttackedStateInfo(int buildingId, PlayerType player, StateInfo info) {
  if (IsBuilding(buildingId) && IsPlayer(player)) _attackedStates[StateIndex(buildingId, player)] = info;
}

// Returns a reference, so the fallback has to be an object that outlives the call.
const PathArray& LevelQueries::GetPath(int sourceId, int targetId) const {
  return IsBuilding(sourceId) && IsBuilding(targetId) ? _paths[PathIndex(sourceId, targetId)] : NO_PATH;
}

StateInfo LevelQueries::AttackedStateInfo(int buildingId, PlayerType player) const {
  return IsBuilding(buildingId) && IsPlayer(player) ? _attackedStates[StateIndex(buildingId, player)] : StateInfo{};
}

}  // namespace Quarnel::Bot::V3
