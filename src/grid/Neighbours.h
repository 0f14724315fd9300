#pragma once
// Up to eight neighbouring nodes, held in place: asking for them allocates nothing.
#include <array>

#include "grid/Node.h"

namespace Quarnel::Pathfinding {

class Neighbours {
 public:
  static constexpr int CAPACITY = 8;

  // Beyond the capacity a node is dropped; an 8-connected grid never gets there.
  void Add(const Node& node) {
    if (_count < CAPACITY) _nodes[static_cast<size_t>(_count++)] = node;
  }
  int size() const { return _count; }
  bool empty() const { return _count == 0; }
  const Node& operator[](int i) const { return _nodes[static_cast<size_t>(i)]; }
  const Node* begin() const { return _nodes.data(); }
  const Node* end() const { return _nodes.data() + _count; }

 private:
  std::array<Node, CAPACITY> _nodes{};
  int _count = 0;
};

}  // namespace Quarnel::Pathfinding
