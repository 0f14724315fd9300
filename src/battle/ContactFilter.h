#pragma once
// A coarse map, rebuilt every frame, of which sides have fighters in which cell of a
// dense grid over the fighters' bounds. Cells are at least twice as wide as the
// farthest a contact can reach, so the cells under a square of that reach around a
// fighter (at most 2 x 2) hold every fighter it could touch. Where they hold no other
// side, the fighter's contact query would find nothing and the movement system skips
// it. Cells grow when fighters are spread thin, keeping the grid near one cell per
// fighter (small enough to stay in cache); larger cells only make the map more cautious.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

class ContactFilter {
 public:
  // One bit per side (1 << PlayerType).
  using Sides = uint16_t;

  struct Bounds {
    engine::Vec2 min, max;
    size_t fighters = 0;  // how many positions they hold

    void Include(engine::Vec2 p) {
      if (fighters++ == 0) min = max = p;
      min = {p.x < min.x ? p.x : min.x, p.y < min.y ? p.y : min.y};
      max = {p.x > max.x ? p.x : max.x, p.y > max.y ? p.y : max.y};
    }
  };

  // Maps the fighters i < count with alive[i] set.
  void Build(const engine::Vec3* positions, const uint8_t* alive, const Sides* sides, size_t count, float reach);
  // The same, with their bounds already known.
  void Build(const engine::Vec3* positions, const uint8_t* alive, const Sides* sides, size_t count, float reach,
             const Bounds& bounds);
  // A fighter that appeared after Build; outside the grid it switches the map off.
  void Add(engine::Vec2 position, Sides side);
  // Until the next Build every fighter may touch.
  void Disable() { _disabled = true; }
  bool MayTouch(engine::Vec2 position, Sides enemies) const;

 private:
  static constexpr float MAX_EXTENT = 1e6f;  // fighters beyond it switch the map off
  static constexpr size_t CELLS_PER_FIGHTER = 1;

  bool Mark(engine::Vec2 position, Sides side);
  Sides At(int column, int row) const {
    return _cells[static_cast<size_t>(row) * static_cast<size_t>(_width) + static_cast<size_t>(column)];
  }
  void ChooseCells(size_t fighters, float reach);
  // -1 or the width/height when outside the grid.
  int Column(float x) const;
  int Row(float y) const;

  engine::Vec2 _min, _max;
  float _reach = 0;
  float _inverseCell = 1;
  int _width = 0, _height = 0;
  bool _disabled = true;
  std::vector<Sides> _cells;
};
