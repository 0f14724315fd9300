#include "battle/ContactFilter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float COORD_LIMIT = 1 << 30;  // huge or broken positions stay in range
}

void ContactFilter::Reset(size_t fighters, float reach) {
  uint32_t buckets = 64;
  while (buckets < 2 * fighters) buckets <<= 1;
  _bucketMask = buckets - 1;
  _sides.assign(buckets, 0);
  _inverseCell = reach > 0 ? 1 / reach : 1;
  _disabled = false;
}

int ContactFilter::CellCoord(float v) const {
  float cell = std::floor(v * _inverseCell);
  if (!(cell > -COORD_LIMIT)) cell = -COORD_LIMIT;
  if (!(cell < COORD_LIMIT)) cell = COORD_LIMIT;
  return static_cast<int>(cell);
}

uint32_t ContactFilter::Bucket(int cx, int cy) const {
  uint32_t h = static_cast<uint32_t>(cx) * 0x9E3779B1u + static_cast<uint32_t>(cy) * 0x85EBCA77u;
  h ^= h >> 15;
  return h & _bucketMask;
}

void ContactFilter::Add(engine::Vec2 position, Sides side) {
  if (_sides.empty()) return;
  _sides[Bucket(CellCoord(position.x), CellCoord(position.y))] |= side;
}

bool ContactFilter::MayTouch(engine::Vec2 position, Sides enemies) const {
  if (_disabled) return true;
  int cx = CellCoord(position.x), cy = CellCoord(position.y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (_sides[Bucket(cx + dx, cy + dy)] & enemies) return true;
  return false;
}
