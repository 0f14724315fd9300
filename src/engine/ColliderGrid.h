#pragma once
// The broadphase of Physics2D: a uniform grid of square cells, built in one go by a
// counting sort (count per cell, prefix sums, fill): O(items + cells), no per-cell
// allocation, which suits a world where everything moves every frame.
//
// Cells are laid out densely over the items' extent when that stays within a few
// cells per item (neighbouring cells then sit next to each other in memory, so a
// query walks one run of entries per row); a world spread thin hashes its cells
// into a table sized to the item count instead, so it needs no bounds.
//
// An item goes into every cell its bounds touch, with its centre, reach (bounding
// radius) and layer bit copied into the entry: a query rejects most candidates
// without touching the collider itself. Items touching more than
// MAX_CELLS_PER_ITEM cells (a big building) sit in a short list every query walks.
#include <cstdint>
#include <vector>

#include "engine/Collider2D.h"

namespace engine {

struct GridEntry {
  Vec2 center;
  float reach;  // no point of the collider is farther from center
  uint32_t layerBit;
  uint32_t index;
};

struct GridItem {
  GridEntry entry;
  Bounds2D bounds;
};

class ColliderGrid {
 public:
  static constexpr int64_t MAX_CELLS_PER_ITEM = 16;
  static constexpr int64_t DENSE_CELLS_PER_ITEM = 8;

  void Build(const std::vector<GridItem>& items, float cellSize);
  float CellSize() const { return _cellSize; }
  bool IsDense() const { return _dense; }

  // Calls visit(const GridEntry&) for every entry in the cells the box meets, some
  // items more than once (shared cells, hash collisions); the caller removes
  // repeats. Returns false, visiting nothing, when the box spans more cells than
  // the grid has: a full scan is cheaper then.
  template <typename F>
  bool Visit(const Bounds2D& box, F&& visit) const {
    CellRange range = RangeOf(box);
    if (_dense && !ClipToGrid(range)) range = CellRange{};
    if (range.CellCount() > static_cast<int64_t>(_bucketCount)) return false;
    for (int cy = range.y0; cy <= range.y1; ++cy) VisitRow(cy, range.x0, range.x1, visit);
    for (const GridEntry& entry : _large) visit(entry);
    return true;
  }

 private:
  struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    int64_t CellCount() const { return x1 < x0 || y1 < y0 ? 0 : (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1); }
  };

  template <typename F>
  void VisitRow(int cy, int x0, int x1, F& visit) const {
    if (_dense) {
      // A dense row is one run of entries.
      VisitEntries(_bucketStart[Bucket(x0, cy)], _bucketStart[Bucket(x1, cy) + 1], visit);
      return;
    }
    for (int cx = x0; cx <= x1; ++cx) {
      uint32_t bucket = Bucket(cx, cy);
      VisitEntries(_bucketStart[bucket], _bucketStart[bucket + 1], visit);
    }
  }

  template <typename F>
  void VisitEntries(uint32_t begin, uint32_t end, F& visit) const {
    for (uint32_t e = begin; e < end; ++e) visit(_entries[e]);
  }

  CellRange RangeOf(const Bounds2D& box) const;
  bool ClipToGrid(CellRange& range) const;
  int CellCoord(float v) const;
  uint32_t Bucket(int cx, int cy) const;
  void ComputeRanges(const std::vector<GridItem>& items);
  void ChooseLayout(size_t itemCount);
  void CountItems();
  void FillEntries(const std::vector<GridItem>& items);

  float _cellSize = 1;
  float _inverseCellSize = 1;
  bool _dense = false;
  CellRange _extent;  // the dense grid's cells
  uint32_t _bucketCount = 0;
  std::vector<uint32_t> _bucketStart;  // bucketCount + 1 offsets into _entries
  std::vector<uint32_t> _cursor;       // fill positions, kept to avoid reallocating
  std::vector<GridEntry> _entries;     // grouped by bucket
  std::vector<CellRange> _ranges;      // per item of the last build; empty for large ones
  std::vector<GridEntry> _large;
};

}  // namespace engine
