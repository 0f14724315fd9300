/*
 * Rebuilds the grid from scratch on each Build, in steps that feed one another. ComputeRanges
 * finds each item's cells and the overall extent, ChooseLayout picks dense or hashed buckets from
 * them, and two passes over the same ranges count and then place the entries. Bucket must map a
 * cell alike in both passes and in later queries, so the layout is settled before counting.
 */
#include "engine/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr uint32_t MIN_BUCKETS = 64;
// Cell coordinates are clamped here so huge or broken (NaN) positions stay in range.
constexpr float COORD_LIMIT = 1 << 30;

uint32_t HashBucketCountFor(size_t items) {
  uint32_t count = MIN_BUCKETS;
  while (count < items) count <<= 1;
  return count;
}
}  // namespace

int ColliderGrid::CellCoord(float v) const {
  float cell = std::floor(v * _inverseCellSize);
  // Written negated because a comparison with NaN is false: NaN passes this test, becomes
  // -COORD_LIMIT, and the cast to int stays defined.
  if (!(cell > -COORD_LIMIT)) cell = -COORD_LIMIT;
  if (!(cell < COORD_LIMIT)) cell = COORD_LIMIT;
  return static_cast<int>(cell);
}

ColliderGrid::CellRange ColliderGrid::RangeOf(const Bounds2D& box) const {
  return {CellCoord(box.min.x), CellCoord(box.min.y), CellCoord(box.max.x), CellCoord(box.max.y)};
}

// Every item lies inside the dense grid, so the rest of a query box holds nothing.
bool ColliderGrid::ClipToGrid(CellRange& range) const {
  range.x0 = std::max(range.x0, _extent.x0);
  range.y0 = std::max(range.y0, _extent.y0);
  range.x1 = std::min(range.x1, _extent.x1);
  range.y1 = std::min(range.y1, _extent.y1);
  return range.CellCount() > 0;
}

uint32_t ColliderGrid::Bucket(int cx, int cy) const {
  if (_dense) {
    // Cells are numbered row by row: with an extent of x 2..5 and y 1..3, cell (3, 2) is 1 * 4 + 1
    // = 5.
    int64_t width = int64_t{_extent.x1} - _extent.x0 + 1;
    return static_cast<uint32_t>((int64_t{cy} - _extent.y0) * width + (int64_t{cx} - _extent.x0));
  }
  uint32_t h = static_cast<uint32_t>(cx) * 0x9E3779B1u + static_cast<uint32_t>(cy) * 0x85EBCA77u;
  h ^= h >> 15;
  // The mask works as a modulo only because HashBucketCountFor returns a power of two.
  return h & (_bucketCount - 1);
}

void ColliderGrid::Build(const std::vector<GridItem>& items, float cellSize) {
  _cellSize = cellSize;
  _inverseCellSize = 1 / cellSize;
  ComputeRanges(items);
  ChooseLayout(items.size());
  _bucketStart.assign(_bucketCount + 1, 0);
  CountItems();
  // Counts 2, 0, 3, stored as 0, 2, 0, 3, become the offsets 0, 2, 2, 5.
  for (uint32_t b = 0; b < _bucketCount; ++b) _bucketStart[b + 1] += _bucketStart[b];
  FillEntries(items);
}

void ColliderGrid::ComputeRanges(const std::vector<GridItem>& items) {
  _ranges.resize(items.size());
  _large.clear();
  _extent = CellRange{};
  bool first = true;
  for (size_t i = 0; i < items.size(); ++i) {
    CellRange range = RangeOf(items[i].bounds);
    if (range.CellCount() > MAX_CELLS_PER_ITEM) {
      _large.push_back(items[i].entry);
      // An empty range makes the counting and filling loops pass over a large item.
      range = CellRange{};
    } else if (first) {
      _extent = range;
      first = false;
    } else {
      _extent = {std::min(_extent.x0, range.x0), std::min(_extent.y0, range.y0), std::max(_extent.x1, range.x1),
                 std::max(_extent.y1, range.y1)};
    }
    _ranges[i] = range;
  }
}

void ColliderGrid::ChooseLayout(size_t itemCount) {
  int64_t denseCells = _extent.CellCount();
  // With 100 items the limit is 800 cells; a wider extent hashes into 128 buckets instead.
  int64_t denseLimit = std::max<int64_t>(MIN_BUCKETS, DENSE_CELLS_PER_ITEM * static_cast<int64_t>(itemCount));
  _dense = denseCells > 0 && denseCells <= denseLimit;
  _bucketCount = _dense ? static_cast<uint32_t>(denseCells) : HashBucketCountFor(itemCount);
}

// Counts go one slot up, so the prefix sum turns them into start offsets.
void ColliderGrid::CountItems() {
  for (const CellRange& range : _ranges)
    for (int cy = range.y0; cy <= range.y1; ++cy)
      for (int cx = range.x0; cx <= range.x1; ++cx) ++_bucketStart[Bucket(cx, cy) + 1];
}

void ColliderGrid::FillEntries(const std::vector<GridItem>& items) {
  _entries.resize(_bucketStart[_bucketCount]);
  // The cursors are a copy, since filling advances them while _bucketStart must keep its offsets
  // for queries.
  _cursor.assign(_bucketStart.begin(), _bucketStart.end() - 1);
  for (size_t i = 0; i < items.size(); ++i) {
    const CellRange& range = _ranges[i];
    for (int cy = range.y0; cy <= range.y1; ++cy)
      for (int cx = range.x0; cx <= range.x1; ++cx) _entries[_cursor[Bucket(cx, cy)]++] = items[i].entry;
  }
}

}  // namespace engine
