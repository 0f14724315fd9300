#pragma once
// A route found by a search: the cells from start to end and the world position of each.
#include <vector>

#include "engine/Math.h"
#include "grid/Node.h"

namespace Quarnel::Pathfinding {

struct Path {
  std::vector<Node> Graph;
  std::vector<engine::Vec3> World;

  static Path Empty() { return {}; }
  bool IsEmpty() const { return Graph.empty(); }
};

}  // namespace Quarnel::Pathfinding
