#pragma once
// A* over an IGrid: the shortest 8-connected route between two cells, with the
// grid's heuristic as both the step cost and the estimate to the target. Among
// open nodes of equal total cost the one that entered first is expanded first.
// The start cell is used even when the grid marks it blocked; a blocked target is
// never reached. After the first search on a grid size, a search allocates only
// the path it returns.
#include "grid/NodeTable.h"
#include "grid/OpenList.h"
#include "grid/Pathfinder.h"

namespace Quarnel::Pathfinding {

class AStarPathfinder : public Pathfinder {
 public:
  class Info {
   public:
    int GCost = 0;
    int HCost = 0;
    Node Parent;
    int FCost() const { return GCost + HCost; }
  };

  explicit AStarPathfinder(engine::Ref<IGrid> grid) : Pathfinder(std::move(grid)) {}

  // Path::Empty() when the target cannot be reached.
  Path FindPath(Node source, Node target) override;
  Path FindPath(engine::Vec3 source, engine::Vec3 target) override;

  // Nodes taken off the open list by the last search.
  int LastExpandedCount() const { return _lastExpanded; }

 private:
  using Slot = NodeTable<Info>::Slot;

  void Expand(const IGrid& grid, Slot currentSlot, const Node& target);
  Path RetracePath(const IGrid& grid, const Node& start, Slot end);

  NodeTable<Info> _nodeInfo;
  OpenList _open;
  int _lastExpanded = 0;
};

}  // namespace Quarnel::Pathfinding
