#include "battle/ContactFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using engine::Vec2;

namespace {
// Widens the box to hold one position's x and y.
inline void Take(const engine::Vec3& p, float& minX, float& minY, float& maxX, float& maxY) {
  minX = p.x < minX ? p.x : minX;
  minY = p.y < minY ? p.y : minY;
  maxX = p.x > maxX ? p.x : maxX;
  maxY = p.y > maxY ? p.y : maxY;
}
}  // namespace

ContactFilter::Bounds ContactFilter::Bounds::Of(const engine::Vec3* positions, const uint8_t* alive, size_t count) {
  Bounds bounds;
  size_t i = 0;
  while (i < count && !alive[i]) ++i;
  if (i == count) return bounds;
  float minX = positions[i].x, minY = positions[i].y, maxX = minX, maxY = minY;
  size_t fighters = 0;
#if defined(__SSE2__)
  // Four fighters (12 floats: x y z x | y z x y | z x y z) at a time, each float
  // position folded on its own; the lanes that hold x and y meet at the end. The
  // order of a minimum only shows in the sign of a zero, which no cell depends on,
  // or with a NaN, which sends it back to the plain loop.
  if (count - i >= 4) {
    const __m128 start = _mm_setr_ps(minX, minY, 0, minX);
    __m128 low0 = start, low1 = _mm_setr_ps(minY, 0, minX, minY), low2 = _mm_setr_ps(0, minX, minY, 0);
    __m128 high0 = low0, high1 = low1, high2 = low2, unordered = _mm_setzero_ps();
    size_t vectorFighters = 0, j = i;
    static_assert(sizeof(engine::Vec3) == 3 * sizeof(float), "positions are packed floats");
    const float* floats = &positions[0].x;
    for (; j + 4 <= count; j += 4) {
      uint32_t four;
      std::memcpy(&four, alive + j, 4);
      if (four != 0x01010101u) {
        for (size_t k = j; k < j + 4; ++k)
          if (alive[k]) {
            Take(positions[k], minX, minY, maxX, maxY);
            ++fighters;
          }
        continue;
      }
      const float* at = floats + 3 * j;
      __m128 a = _mm_loadu_ps(at), b = _mm_loadu_ps(at + 4), c = _mm_loadu_ps(at + 8);
      unordered = _mm_or_ps(unordered, _mm_or_ps(_mm_cmpunord_ps(a, b), _mm_cmpunord_ps(c, c)));
      low0 = _mm_min_ps(a, low0), high0 = _mm_max_ps(a, high0);
      low1 = _mm_min_ps(b, low1), high1 = _mm_max_ps(b, high1);
      low2 = _mm_min_ps(c, low2), high2 = _mm_max_ps(c, high2);
      vectorFighters += 4;
    }
    if (_mm_movemask_ps(unordered) != 0) return Sequential(positions, alive, count);
    alignas(16) float l[12], h[12];
    _mm_store_ps(l, low0), _mm_store_ps(l + 4, low1), _mm_store_ps(l + 8, low2);
    _mm_store_ps(h, high0), _mm_store_ps(h + 4, high1), _mm_store_ps(h + 8, high2);
    for (int k : {0, 3, 6, 9}) {  // the x lanes; y follows each
      minX = l[k] < minX ? l[k] : minX;
      maxX = h[k] > maxX ? h[k] : maxX;
      minY = l[k + 1] < minY ? l[k + 1] : minY;
      maxY = h[k + 1] > maxY ? h[k + 1] : maxY;
    }
    fighters += vectorFighters;
    i = j;
  }
#endif
  for (; i < count; ++i) {
    if (!alive[i]) continue;
    Take(positions[i], minX, minY, maxX, maxY);
    ++fighters;
  }
  if (minX != minX || minY != minY || maxX != maxX || maxY != maxY) return Sequential(positions, alive, count);
  bounds.min = {minX, minY};
  bounds.max = {maxX, maxY};
  bounds.fighters = fighters;
  return bounds;
}

ContactFilter::Bounds ContactFilter::Bounds::Sequential(const engine::Vec3* positions, const uint8_t* alive,
                                                        size_t count) {
  Bounds bounds;
  for (size_t i = 0; i < count; ++i)
    if (alive[i]) bounds.Include(positions[i].xy());
  return bounds;
}

void ContactFilter::Build(const engine::Vec3* positions, const uint8_t* alive, const Sides* sides, size_t count,
                          float reach) {
  Build(positions, alive, sides, count, reach, Bounds::Of(positions, alive, count));
}

void ContactFilter::Build(const engine::Vec3* positions, const uint8_t* alive, const Sides* sides, size_t count,
                          float reach, const Bounds& bounds) {
  if (!Prepare(bounds, reach)) return;
  for (size_t i = 0; i < count; ++i)
    if (alive[i] && !Mark(positions[i].xy(), sides[i])) _disabled = true;
}

void ContactFilter::Build(const engine::Vec3* positions, const uint8_t* alive, const Sides* sides, const float* radii,
                          const uint32_t* layerBits, size_t count, float reach) {
  if (!Prepare(Bounds::Of(positions, alive, count), reach)) return;
  // A counting sort by cell: count, prefix sums, then fill each cell in index order.
  // The grid's fields are copied to locals (stores through the arrays would make the
  // compiler load them again), and a run of fighters in one cell, the usual case
  // with the list in cell order, is counted and filled in a register.
  _cellStart.assign(_cells.size() + 1, 0);
  _cellOf.resize(count);
  const float minX = _min.x, minY = _min.y, inverse = _inverseCell;
  const int width = _width, height = _height;
  Sides* cells = _cells.data();
  uint32_t* starts = _cellStart.data();
  uint32_t* cellOf = _cellOf.data();
  uint32_t runCell = 0, run = 0;
  Sides runSides = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!alive[i]) continue;
    int column = CellOf(positions[i].x, minX, inverse, width), row = CellOf(positions[i].y, minY, inverse, height);
    if (column < 0 || row < 0 || column >= width || row >= height) {
      _disabled = true;  // rounding at the bounds' edge: no longer sure
      return;
    }
    uint32_t cell = static_cast<uint32_t>(row) * static_cast<uint32_t>(width) + static_cast<uint32_t>(column);
    cellOf[i] = cell;
    if (cell != runCell) {
      starts[runCell + 1] += run;
      cells[runCell] |= runSides;
      runCell = cell;
      run = 0;
      runSides = 0;
    }
    ++run;
    runSides |= sides[i];
  }
  starts[runCell + 1] += run;
  cells[runCell] |= runSides;
  FillNear();
  // starts[c + 1] holds cell c's count: prefix sums make starts[c] cell c's start.
  size_t cellCount = _cellStart.size();
  for (size_t c = 1; c < cellCount; ++c) starts[c] += starts[c - 1];
  _members.resize(starts[cellCount - 1]);
  Member* members = _members.data();
  runCell = UINT32_MAX;
  uint32_t next = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!alive[i]) continue;
    uint32_t cell = cellOf[i];
    if (cell != runCell) {
      if (runCell != UINT32_MAX) starts[runCell] = next;
      runCell = cell;
      next = starts[cell];
    }
    members[next++] = {positions[i].xy(), radii[i], layerBits[i], static_cast<uint32_t>(i)};
  }
  if (runCell != UINT32_MAX) starts[runCell] = next;
  // Each starts[c] has moved on to cell c's end, the next cell's start: shift up by one.
  for (size_t c = cellCount - 1; c > 0; --c) starts[c] = starts[c - 1];
  starts[0] = 0;
  _memberCount = count;
  _hasMembers = true;
}

void ContactFilter::FillNear() {
  const auto width = static_cast<size_t>(_width), height = static_cast<size_t>(_height);
  _rowNear.resize(_cells.size());
  _near.resize(_cells.size());
  const Sides* cells = _cells.data();
  Sides* across = _rowNear.data();
  for (size_t row = 0; row < height; ++row) {
    const Sides* in = cells + row * width;
    Sides* out = across + row * width;
    for (size_t c = 0; c < width; ++c)
      out[c] = static_cast<Sides>(in[c] | (c > 0 ? in[c - 1] : 0) | (c + 1 < width ? in[c + 1] : 0));
  }
  for (size_t row = 0; row < height; ++row) {
    const Sides* here = across + row * width;
    const Sides* below = row > 0 ? here - width : here;
    const Sides* above = row + 1 < height ? here + width : here;
    Sides* out = _near.data() + row * width;
    for (size_t c = 0; c < width; ++c) out[c] = static_cast<Sides>(here[c] | below[c] | above[c]);
  }
}

void ContactFilter::MarkNear(int column, int row, Sides side) {
  for (int y = std::max(row - 1, 0); y <= std::min(row + 1, _height - 1); ++y)
    for (int x = std::max(column - 1, 0); x <= std::min(column + 1, _width - 1); ++x)
      _near[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] |= side;
}

bool ContactFilter::Prepare(const Bounds& bounds, float reach) {
  ++_changes;
  _disabled = true;
  _hasMembers = false;
  _memberCount = 0;
  _reach = reach > 0 ? reach : 0;
  bool usable = bounds.fighters > 0 && std::fabs(bounds.min.x) < MAX_EXTENT && std::fabs(bounds.min.y) < MAX_EXTENT &&
                std::fabs(bounds.max.x) < MAX_EXTENT && std::fabs(bounds.max.y) < MAX_EXTENT;  // also NaN
  if (!usable) return false;
  _min = bounds.min;
  _max = bounds.max;
  ChooseCells(bounds.fighters, _reach);
  _cells.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
  _disabled = false;
  return true;
}

void ContactFilter::ChooseCells(size_t fighters, float reach) {
  Vec2 size = _max - _min;
  float area = std::max(size.x, 1e-3f) * std::max(size.y, 1e-3f);
  float thin = std::sqrt(area / static_cast<float>(CELLS_PER_FIGHTER * std::max<size_t>(fighters, 1)));
  float cell = std::max({2 * reach, thin, 1e-3f});
  _inverseCell = 1 / cell;
  _width = static_cast<int>(size.x * _inverseCell) + 1;
  _height = static_cast<int>(size.y * _inverseCell) + 1;
}

int ContactFilter::Column(float x) const { return CellOf(x, _min.x, _inverseCell, _width); }

int ContactFilter::Row(float y) const { return CellOf(y, _min.y, _inverseCell, _height); }

bool ContactFilter::Mark(Vec2 position, Sides side) {
  int column = Column(position.x), row = Row(position.y);
  if (column < 0 || row < 0 || column >= _width || row >= _height) return false;
  _cells[static_cast<size_t>(row) * static_cast<size_t>(_width) + static_cast<size_t>(column)] |= side;
  if (_hasMembers) MarkNear(column, row, side);
  return true;
}

void ContactFilter::Add(Vec2 position, Sides side) {
  ++_changes;
  if (!_disabled && !Mark(position, side)) _disabled = true;  // outside the grid: no longer sure
}

bool ContactFilter::MayTouch(Vec2 position, Sides enemies) const {
  if (_disabled) return true;
  // The square of the reach is at most a cell wide: it lies in the 2 x 2 cells from
  // its lower corner on. Looking at all four, always, keeps the test free of branches.
  int x0 = std::clamp(Column(position.x - _reach), 0, _width - 1), x1 = std::min(x0 + 1, _width - 1);
  int y0 = std::clamp(Row(position.y - _reach), 0, _height - 1), y1 = std::min(y0 + 1, _height - 1);
  return ((At(x0, y0) | At(x1, y0) | At(x0, y1) | At(x1, y1)) & enemies) != 0;
}

// MayTouch for every fighter, with the grid in locals.
void ContactFilter::AppendMayTouch(const engine::Vec3* positions, const uint8_t* alive, const Sides* enemies,
                                   size_t count, std::vector<uint32_t>& out) const {
  if (_disabled) {
    for (size_t i = 0; i < count; ++i)
      if (alive[i]) out.push_back(static_cast<uint32_t>(i));
    return;
  }
  const float minX = _min.x, minY = _min.y, inverse = _inverseCell, reach = _reach;
  const int width = _width, height = _height;
  const Sides* cells = _cells.data();
  // The members' cells and what is near them are known: most fighters end there.
  const size_t known = _hasMembers ? std::min(count, _memberCount) : 0;
  const uint32_t* cellOf = _cellOf.data();
  const Sides* near = _near.data();
  for (size_t i = 0; i < count; ++i) {
    if (!alive[i]) continue;
    if (i < known && !(near[cellOf[i]] & enemies[i])) continue;
    int x0 = std::clamp(CellOf(positions[i].x - reach, minX, inverse, width), 0, width - 1);
    int y0 = std::clamp(CellOf(positions[i].y - reach, minY, inverse, height), 0, height - 1);
    int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const Sides* row0 = cells + static_cast<size_t>(y0) * static_cast<size_t>(width);
    const Sides* row1 = cells + static_cast<size_t>(y1) * static_cast<size_t>(width);
    if ((row0[x0] | row0[x1] | row1[x0] | row1[x1]) & enemies[i]) out.push_back(static_cast<uint32_t>(i));
  }
}
