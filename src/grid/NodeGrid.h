#pragma once
// A 2D array of nodes indexed [column, row], stored column by column.
#include <vector>

#include "grid/Node.h"

namespace Quarnel::Pathfinding {

class NodeGrid {
 public:
  NodeGrid() = default;
  NodeGrid(int columns, int rows)
      : _columns(columns > 0 ? columns : 0),
        _rows(rows > 0 ? rows : 0),
        _nodes(static_cast<size_t>(_columns) * static_cast<size_t>(_rows)) {}

  int Columns() const { return _columns; }
  int Rows() const { return _rows; }
  bool Empty() const { return _nodes.empty(); }
  bool Contains(int column, int row) const { return column >= 0 && column < _columns && row >= 0 && row < _rows; }
  // The caller keeps the cell inside: Contains first.
  const Node& At(int column, int row) const { return _nodes[Index(column, row)]; }
  Node& At(int column, int row) { return _nodes[Index(column, row)]; }

 private:
  size_t Index(int column, int row) const {
    return static_cast<size_t>(column) * static_cast<size_t>(_rows) + static_cast<size_t>(row);
  }

  int _columns = 0;
  int _rows = 0;
  std::vector<Node> _nodes;
};

}  // namespace Quarnel::Pathfinding
