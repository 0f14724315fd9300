#include "battle/ContactFilter.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

void ContactFilter::Build(const engine::Vec3* positions, const uint8_t* alive, const Sides* sides, size_t count,
                          float reach) {
  Bounds bounds;
  for (size_t i = 0; i < count; ++i)
    if (alive[i]) bounds.Include(positions[i].xy());
  Build(positions, alive, sides, count, reach, bounds);
}

void ContactFilter::Build(const engine::Vec3* positions, const uint8_t* alive, const Sides* sides, size_t count,
                          float reach, const Bounds& bounds) {
  if (!Prepare(bounds, reach)) return;
  for (size_t i = 0; i < count; ++i)
    if (alive[i] && !Mark(positions[i].xy(), sides[i])) _disabled = true;
}

void ContactFilter::Build(const engine::Vec3* positions, const uint8_t* alive, const Sides* sides, const float* radii,
                          const uint32_t* layerBits, size_t count, float reach) {
  Bounds bounds;
  for (size_t i = 0; i < count; ++i)
    if (alive[i]) bounds.Include(positions[i].xy());
  if (!Prepare(bounds, reach)) return;
  // A counting sort by cell: count, prefix sums, then fill each cell from its end
  // backwards, so a cell keeps index order.
  _cellStart.assign(_cells.size() + 1, 0);
  _cellOf.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (!alive[i]) continue;
    int column = Column(positions[i].x), row = Row(positions[i].y);
    if (column < 0 || row < 0 || column >= _width || row >= _height) {
      _disabled = true;  // rounding at the bounds' edge: no longer sure
      return;
    }
    uint32_t cell = static_cast<uint32_t>(row) * static_cast<uint32_t>(_width) + static_cast<uint32_t>(column);
    _cells[cell] |= sides[i];
    _cellOf[i] = cell;
    ++_cellStart[cell + 1];
  }
  for (size_t c = 1; c < _cellStart.size(); ++c) _cellStart[c] += _cellStart[c - 1];
  _members.resize(_cellStart.back());
  for (size_t i = count; i-- > 0;)
    if (alive[i])
      _members[--_cellStart[_cellOf[i] + 1]] = {positions[i].xy(), radii[i], layerBits[i], static_cast<uint32_t>(i)};
  // _cellStart[c + 1] now holds cell c's start: shift the offsets down by one.
  for (size_t c = 0; c + 1 < _cellStart.size(); ++c) _cellStart[c] = _cellStart[c + 1];
  _cellStart.back() = static_cast<uint32_t>(_members.size());
  _memberCount = count;
  _hasMembers = true;
}

bool ContactFilter::Prepare(const Bounds& bounds, float reach) {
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

int ContactFilter::Column(float x) const {
  float t = (x - _min.x) * _inverseCell;
  return t < 0 ? -1 : std::min(static_cast<int>(t), _width);
}

int ContactFilter::Row(float y) const {
  float t = (y - _min.y) * _inverseCell;
  return t < 0 ? -1 : std::min(static_cast<int>(t), _height);
}

bool ContactFilter::Mark(Vec2 position, Sides side) {
  int column = Column(position.x), row = Row(position.y);
  if (column < 0 || row < 0 || column >= _width || row >= _height) return false;
  _cells[static_cast<size_t>(row) * static_cast<size_t>(_width) + static_cast<size_t>(column)] |= side;
  return true;
}

void ContactFilter::Add(Vec2 position, Sides side) {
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
