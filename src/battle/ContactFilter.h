#pragma once
// A coarse map, rebuilt every frame, of which sides have fighters where. Cells are at
// least as wide as the farthest a contact can reach, so a fighter whose cell and eight
// neighbours hold no other side cannot touch an enemy, and its contact query would
// find nothing: the movement system skips it. Hash collisions only add sides, so the
// map errs on the side of querying.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

class ContactFilter {
 public:
  // One bit per side (1 << PlayerType).
  using Sides = uint16_t;

  void Reset(size_t fighters, float reach);
  // Ignored before the first Reset.
  void Add(engine::Vec2 position, Sides side);
  // Until the next Reset every fighter may touch (a contact now reaches farther than a cell).
  void Disable() { _disabled = true; }
  bool MayTouch(engine::Vec2 position, Sides enemies) const;

 private:
  int CellCoord(float v) const;
  uint32_t Bucket(int cx, int cy) const;

  float _inverseCell = 1;
  bool _disabled = true;
  uint32_t _bucketMask = 0;
  std::vector<Sides> _sides;
};
