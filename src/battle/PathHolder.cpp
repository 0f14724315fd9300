/*
 * Lays a four-node path from this building to each other one and files it under the target's
 * instance id. GeneratePathCache has to run before GetPath or HasPath, which only look up.
 * ClearAllCache drops both stores, but a path already handed out lives on with whoever holds the
 * pointer.
 */
#include "battle/PathHolder.h"

#include <cmath>

#include "battle/Building.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using engine::Vec3;

namespace {
// A failed lookup returns this shared empty vector, so the caller gets a valid pointer and loops
// over no nodes.
const PathArray EMPTY_PATH = std::make_shared<const std::vector<PathNode>>();
}  // namespace

Vec3 PathHolder::RotateVectorByAngle(Vec3 v, float angle) {
  // Degrees to radians as a float first: cos(90°) then comes out as -4.371139e-8, not 0.
  float r = angle * engine::mathf::PI / 180.f;
  float c = std::cos(r);
  float s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

// From (0,0) to (10,0) with width 1 the centres are x = 0, 1, 9 and 10. The inner nodes get Left
// at y = 1 and Right at y = -1, so the path is two widths across and narrows to a point at both
// ends.
std::vector<PathNode> PathHolder::GeneratePath(Vec3 from, Vec3 to, float width) {
  Vec3 d = (to - from).Normalized();
  Vec3 points[4] = {from, from + d * width, to - d * width, to};
  std::vector<PathNode> nodes(4);
  nodes[0].Left = nodes[0].Right = from;  // the lanes meet at the sender's centre
  for (int k = 1; k <= 2; ++k) {
    Vec3 e = (points[k + 1] - points[k]).Normalized();
    nodes[k].Left = points[k] + RotateVectorByAngle(e, 90) * width;
    nodes[k].Right = points[k] + RotateVectorByAngle(e, -90) * width;
  }
  nodes[3].Left = nodes[3].Right = to;
  return nodes;
}

Way PathHolder::GenerateWay(Building& target) const {
  Way way;
  way.Target = engine::Ref<Building>(target);
  way.Path = std::make_shared<const std::vector<PathNode>>(
      GeneratePath(transform().position(), target.transform().position(), target.transform().localScale().x));
  return way;
}

// A second call without ClearAllCache appends to _cachedWays again, while the dictionary keeps the
// newest path for each target.
void PathHolder::GeneratePathCache(const std::vector<engine::Ref<Building>>& buildings) {
  auto self = GetComponent<Building>();
  for (const auto& building : buildings) {
    if (!building || building == self) continue;
    _cachedWays.push_back(GenerateWay(*building));
  }
  for (const Way& way : _cachedWays)
    if (way.Target) _waysDictionary[way.Target->InstanceId()] = way.Path;
}

PathArray PathHolder::GetPath(const Building& target) const {
  auto it = _waysDictionary.find(target.InstanceId());
  if (it != _waysDictionary.end()) return it->second;
  engine::Log::Error("PathHolder", fmt::format("no path from '{0}' to '{1}'", gameObject().name(),
                                               target.gameObject().name()));
  return EMPTY_PATH;
}

bool PathHolder::HasPath(const Building& target) const {
  return _waysDictionary.find(target.InstanceId()) != _waysDictionary.end();
}

float PathHolder::GetPathWidth() const { return transform().localScale().x; }

void PathHolder::ClearAllCache() {
  _cachedWays.clear();
  _waysDictionary.clear();
}
