/*
 * A plain A* search over an IGrid, used as a yardstick. LiteralFindPath takes the cheapest open
 * node, closes it and updates its neighbours in a cost table, and Retrace walks the recorded
 * parents back once the target is taken.
 */
#include "LiteralAStar.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gridtest {

using Quarnel::Pathfinding::IGrid;
using Quarnel::Pathfinding::Node;
using Quarnel::Pathfinding::Path;

namespace {

// Nodes that SameValue calls equal must also hash alike, or the table and closed set would miss
// them.
struct ValueEqual {
  bool operator()(const Node& a, const Node& b) const { return SameValue(a, b); }
};

struct Info {
  int GCost = 0;
  int HCost = 0;
  Node Parent;
  int FCost() const { return GCost + HCost; }
};

using InfoTable = std::unordered_map<Node, Info, std::hash<Node>, ValueEqual>;

// Collects nodes from end to start and then reverses them. World gets one position per Graph node,
// and start == end gives a single node.
Path Retrace(const IGrid& grid, InfoTable& info, const Node& start, const Node& end) {
  Path path;
  Node current = end;
  while (current != start) {
    path.Graph.push_back(current);
    current = info[current].Parent;
  }
  path.Graph.push_back(start);
  std::reverse(path.Graph.begin(), path.Graph.end());
  for (const Node& n : path.Graph) path.World.push_back(grid.GetWorld(n));
  return path;
}

}  // namespace

LiteralResult LiteralFindPath(const IGrid& grid, Node start, Node target) {
  InfoTable info;
  std::vector<Node> open{start};
  std::unordered_set<Node, std::hash<Node>, ValueEqual> closed;
  auto inOpen = [&open](const Node& n) {
    return std::any_of(open.begin(), open.end(), [&n](const Node& m) { return SameValue(m, n); });
  };
  LiteralResult result;
  while (!open.empty()) {
    // The strict comparison leaves a tie with the node nearest the front, so neighbour order
    // decides between equal routes.
    size_t best = 0;
    for (size_t i = 1; i < open.size(); ++i)
      if (info[open[i]].FCost() < info[open[best]].FCost()) best = i;
    Node current = open[best];
    open.erase(open.begin() + static_cast<long>(best));
    closed.insert(current);
    ++result.expanded;
    if (current == target) {
      result.path = Retrace(grid, info, start, current);
      return result;
    }
    for (const Node& n : grid.GetNeighbours(current)) {
      if (closed.count(n)) continue;
      if (!n.Walkable) {
        closed.insert(n);
        continue;
      }
      int cost = info[current].GCost + grid.GetHeuristic(current, n);
      bool wasOpen = inOpen(n);
      // A node seen for the first time has a default GCost of 0, so a cost of 10 would not count
      // as smaller; the wasOpen test lets it in.
      if (cost < info[n].GCost || !wasOpen) {
        info[n].GCost = cost;
        info[n].HCost = grid.GetHeuristic(n, target);
        info[n].Parent = current;
        if (!wasOpen) open.push_back(n);
      }
    }
  }
  // No route: the path stays empty, but expanded still counts the nodes taken from the open list.
  return result;
}

}  // namespace gridtest
