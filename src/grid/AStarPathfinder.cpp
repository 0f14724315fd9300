/*
 * Searches a grid for a route by taking the cheapest open node, closing it and updating its
 * neighbours until the target is taken or nothing is open. Node costs and parents live in a table
 * addressed by slot, and the open list holds the same slots, so both must be cleared together
 * before a search. The parent links are then followed back from the target to build the path.
 */
#include "grid/AStarPathfinder.h"

#include "engine/Log.h"

namespace Quarnel::Pathfinding {

Path AStarPathfinder::FindPath(engine::Vec3 source, engine::Vec3 target) {
  // The placeholder nodes are never searched: the other overload sees the missing grid, resets the
  // counter, warns and returns the empty path.
  if (!_grid) return FindPath(Node{true, 0, 0}, Node{true, 0, 0});
  return FindPath(_grid->GetField(source), _grid->GetField(target));
}

Path AStarPathfinder::FindPath(Node start, Node target) {
  _lastExpanded = 0;
  if (!_grid) {
    engine::Log::Warning("AStarPathfinder", "the grid is gone: no path");
    return Path::Empty();
  }
  const IGrid& grid = *_grid;
  _nodeInfo.Clear(grid.Model().Columns(), grid.Model().Rows());
  _open.Clear(_nodeInfo.SlotLimit() + 1);
  _open.Push(_nodeInfo.SlotOf(start), 0);
  while (!_open.Empty()) {
    Slot current = _open.PopMin();
    _nodeInfo.Close(current);
    ++_lastExpanded;
    // Tested when a node is taken, not when it is added, since a cheaper way to the target may
    // still turn up while it is open. Equal start and target end here at once with a path of one
    // node.
    if (_nodeInfo.NodeAt(current) == target) return RetracePath(grid, start, current);
    Expand(grid, current, target);
  }
  return Path::Empty();
}

void AStarPathfinder::Expand(const IGrid& grid, Slot currentSlot, const Node& target) {
  const Node current = _nodeInfo.NodeAt(currentSlot);
  const int gCost = _nodeInfo.InfoAt(currentSlot).GCost;
  for (const Node& neighbour : grid.GetNeighbours(current)) {
    Slot slot = _nodeInfo.SlotOf(neighbour);
    if (_nodeInfo.IsClosed(slot)) continue;
    if (!neighbour.Walkable) {
      _nodeInfo.Close(slot);
      continue;
    }
    int cost = gCost + grid.GetHeuristic(current, neighbour);
    Info& info = _nodeInfo.InfoAt(slot);
    bool isOpen = _open.Contains(slot);
    // An equal cost keeps the parent found first.
    if (isOpen && cost >= info.GCost) continue;
    info.GCost = cost;
    info.HCost = grid.GetHeuristic(neighbour, target);
    info.Parent = current;
    if (isOpen)
      _open.DecreaseCost(slot, info.FCost());
    else
      _open.Push(slot, info.FCost());
  }
}

Path AStarPathfinder::RetracePath(const IGrid& grid, const Node& start, Slot end) {
  // Counted first so that the path is allocated once, at its length.
  size_t length = 1;
  const size_t limit = static_cast<size_t>(_nodeInfo.SlotLimit()) + 1;  // a parent loop must not hang us
  for (Slot s = end; _nodeInfo.NodeAt(s) != start && length <= limit; s = _nodeInfo.SlotOf(_nodeInfo.InfoAt(s).Parent))
    ++length;
  if (length > limit) {
    engine::Log::Error("AStarPathfinder", "the parent links do not lead back to the start");
    return Path::Empty();
  }
  Path path;
  path.Graph.resize(length);
  size_t i = length;
  Slot s = end;
  // Filled from the back, as the links run from target to start: a length of 4 writes indices 3, 2
  // and 1, and the start goes to 0.
  while (i > 1) {
    path.Graph[--i] = _nodeInfo.NodeAt(s);
    s = _nodeInfo.SlotOf(_nodeInfo.InfoAt(s).Parent);
  }
  path.Graph[0] = start;
  path.World.reserve(length);
  for (const Node& node : path.Graph) path.World.push_back(grid.GetWorld(node));
  return path;
}

}  // namespace Quarnel::Pathfinding
