#pragma once
// Per-node search records for one grid: a dense array over the grid's cells, plus a
// short list for the odd node outside it (a start off the grid's edge). Clearing
// only moves a stamp on, so after the first search of a grid size nothing allocates.
//
// Nodes are told apart by their cell. A search meets two values for one cell only
// when its start cell is blocked in the grid's model, and both are skipped alike.
#include <cstdint>
#include <vector>

#include "grid/Node.h"

namespace Quarnel::Pathfinding {

template <typename TInfo>
class NodeTable {
 public:
  using Slot = int;

  // Forgets every record and fits the table to a grid of columns x rows.
  void Clear(int columns, int rows) {
    _columns = columns;
    _rows = rows;
    size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    if (_dense.size() != cells) {
      _dense.assign(cells, Entry{});
      _stamp = 0;
    }
    _outside.clear();
    if (++_stamp == 0) {  // wrapped: no old stamp may look current
      for (Entry& e : _dense) e.stamp = 0;
      _stamp = 1;
    }
  }

  // The node's record, made with zero costs the first time it is asked for.
  Slot SlotOf(const Node& node) {
    if (node.FieldX >= 0 && node.FieldX < _columns && node.FieldY >= 0 && node.FieldY < _rows) {
      size_t index = static_cast<size_t>(node.FieldX) * static_cast<size_t>(_rows) + static_cast<size_t>(node.FieldY);
      Entry& e = _dense[index];
      if (e.stamp != _stamp) e = Entry{TInfo{}, node, _stamp, false};
      return static_cast<Slot>(index);
    }
    for (size_t i = 0; i < _outside.size(); ++i)
      if (_outside[i].node == node) return static_cast<Slot>(_dense.size() + i);
    _outside.push_back(Entry{TInfo{}, node, _stamp, false});
    return static_cast<Slot>(_dense.size() + _outside.size() - 1);
  }

  TInfo& InfoAt(Slot slot) { return At(slot).info; }
  const Node& NodeAt(Slot slot) { return At(slot).node; }
  bool IsClosed(Slot slot) { return At(slot).closed; }
  void Close(Slot slot) { At(slot).closed = true; }
  // Slots in use can be numbered below this.
  int SlotLimit() const { return static_cast<int>(_dense.size() + _outside.size()); }

 private:
  struct Entry {
    TInfo info{};
    Node node{};
    uint32_t stamp = 0;
    bool closed = false;
  };

  Entry& At(Slot slot) {
    size_t s = static_cast<size_t>(slot);
    return s < _dense.size() ? _dense[s] : _outside[s - _dense.size()];
  }

  int _columns = 0;
  int _rows = 0;
  uint32_t _stamp = 0;
  std::vector<Entry> _dense;
  std::vector<Entry> _outside;
};

}  // namespace Quarnel::Pathfinding
