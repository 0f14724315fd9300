#pragma once
// One cell of a grid as the search sees it. == and != compare the cell only;
// SameValue and the hash compare all three fields.
#include <cstddef>
#include <functional>

namespace Quarnel::Pathfinding {

struct Node {
  bool Walkable = false;
  int FieldX = 0;  // column
  int FieldY = 0;  // row

  friend bool operator==(const Node& a, const Node& b) { return a.FieldX == b.FieldX && a.FieldY == b.FieldY; }
  friend bool operator!=(const Node& a, const Node& b) { return !(a == b); }
  friend bool SameValue(const Node& a, const Node& b) { return a == b && a.Walkable == b.Walkable; }
};

}  // namespace Quarnel::Pathfinding

template <>
struct std::hash<Quarnel::Pathfinding::Node> {
  size_t operator()(const Quarnel::Pathfinding::Node& n) const noexcept {
    size_t h = std::hash<int>{}(n.FieldX);
    h = h * 31 + std::hash<int>{}(n.FieldY);
    return h * 2 + (n.Walkable ? 1 : 0);
  }
};
