#pragma once
// The two things the planner asks of the live level while it thinks, frozen into
// tables on the main thread so a worker can read them without touching live objects:
// the path from one building to another, and the growth a building would have under
// another owner (what a capture gives it). Buildings are named by their index in the
// bot's building array. Fill it completely, then hand it over as a const shared_ptr:
// nothing may change it while a calculation holds it. Paths are fixed for a stage, so
// one table can serve every calculation of a match.
#include <functional>
#include <vector>

#include "battle/PathNode.h"
#include "battle/PlayerType.h"
#include "battle/StateInfo.h"

namespace Quarnel::Bot::V3 {

class LevelQueries {
 public:
  using PathLookup = std::function<PathArray(int sourceId, int targetId)>;
  using AttackedStateLookup = std::function<StateInfo(int buildingId, PlayerType player)>;

  LevelQueries() = default;
  explicit LevelQueries(int buildingCount);

  // Asks both lookups for every pair of distinct buildings and every side, right now, on
  // the calling thread (the main thread: they read live objects).
  static LevelQueries Capture(int buildingCount, const PathLookup& path, const AttackedStateLookup& attacked);

  int BuildingCount() const { return _buildingCount; }
  void SetPath(int sourceId, int targetId, PathArray path);
  void SetAttackedStateInfo(int buildingId, PlayerType player, StateInfo info);

  // Null when there is no such path.
  const PathArray& GetPath(int sourceId, int targetId) const;
  // All zero for an unknown building.
  StateInfo AttackedStateInfo(int buildingId, PlayerType player) const;

 private:
  bool IsBuilding(int id) const { return id >= 0 && id < _buildingCount; }
  static bool IsPlayer(PlayerType player);
  size_t PathIndex(int sourceId, int targetId) const;
  size_t StateIndex(int buildingId, PlayerType player) const;

  int _buildingCount = 0;
  std::vector<PathArray> _paths;          // source * count + target
  std::vector<StateInfo> _attackedStates;  // building * PLAYER_TYPE_COUNT + player
};

}  // namespace Quarnel::Bot::V3
