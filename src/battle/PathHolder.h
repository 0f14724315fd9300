#pragma once
// Every building keeps a precomputed path to every other building of the stage, so
// sending, previews and bot planning never compute geometry during play.
// Lookups are read-only after generation and safe from the planner's worker thread.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "battle/PathNode.h"
#include "battle/Way.h"
#include "engine/Component.h"

class Building;

class PathHolder : public engine::ComponentT<PathHolder> {
 public:
  PathHolder() { SetHooks(0); }
  PathHolder(const PathHolder& other) : ComponentT(other) { SetHooks(0); }

  // A path from this building to every other one of `buildings` (itself skipped).
  void GeneratePathCache(const std::vector<engine::Ref<Building>>& buildings);
  // The cached path; asking for a building without one is an error (logged, empty path).
  PathArray GetPath(const Building& target) const;
  bool HasPath(const Building& target) const;
  // The sending building's scale, which is also the width of its waves.
  float GetPathWidth() const;
  void ClearAllCache();

  const std::vector<Way>& CachedWays() const { return _cachedWays; }

  // Turns v about z by `angle` degrees counter-clockwise, in single precision.
  static engine::Vec3 RotateVectorByAngle(engine::Vec3 v, float angle);
  // The four-node path between two points; `width` is the target's scale.
  static std::vector<PathNode> GeneratePath(engine::Vec3 from, engine::Vec3 to, float width);

 private:
  Way GenerateWay(Building& target) const;

  std::vector<Way> _cachedWays;
  std::unordered_map<uint64_t, PathArray> _waysDictionary;  // by target InstanceId
};
