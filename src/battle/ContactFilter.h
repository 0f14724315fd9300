#pragma once
// A coarse map, rebuilt every frame, of which sides have fighters in which cell of a
// dense grid over the fighters' bounds. Cells are at least twice as wide as the
// farthest a contact can reach, so the cells under a square of that reach around a
// fighter (at most 2 x 2) hold every fighter it could touch. Where they hold no other
// side, the fighter's contact query would find nothing and the movement system skips
// it. Cells grow when fighters are spread thin, keeping the grid near one cell per
// fighter (small enough to stay in cache); larger cells only make the map more cautious.
//
// Built with the fighters' collider radii and layers, it also keeps every mapped
// fighter by cell (a counting sort, index order within a cell), so the movement system
// answers contact and tower queries from these cells instead of the physics grid.
#include <algorithm>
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
    // What Include for the fighters i < count with alive[i] set gives, faster.
    static Bounds Of(const engine::Vec3* positions, const uint8_t* alive, size_t count);
    // Include for each of them in turn.
    static Bounds Sequential(const engine::Vec3* positions, const uint8_t* alive, size_t count);
  };

  // A fighter as the cells hold it: its collider's centre, radius and layer bit.
  struct Member {
    engine::Vec2 position;
    float radius;
    uint32_t layerBit;
    uint32_t index;
  };

  // Maps the fighters i < count with alive[i] set.
  void Build(const engine::Vec3* positions, const uint8_t* alive, const Sides* sides, size_t count, float reach);
  // The same, with their bounds already known.
  void Build(const engine::Vec3* positions, const uint8_t* alive, const Sides* sides, size_t count, float reach,
             const Bounds& bounds);
  // The same, also keeping the fighters by cell (see VisitNear).
  void Build(const engine::Vec3* positions, const uint8_t* alive, const Sides* sides, const float* radii,
             const uint32_t* layerBits, size_t count, float reach);
  // A fighter that appeared after Build; outside the grid it switches the map off.
  void Add(engine::Vec2 position, Sides side);
  // Until the next Build every fighter may touch.
  void Disable() {
    _disabled = true;
    ++_changes;
  }
  // Disable, and forget the members too: the indices they name have moved.
  void Reset() {
    Disable();
    _hasMembers = false;
    _memberCount = 0;
  }
  // Counts Build, Add, Disable: MayTouch answers the same while it stays put.
  uint32_t Changes() const { return _changes; }
  // Whether the last Build kept its fighters by cell; false after Reset.
  bool HasCellOrder() const { return _hasMembers; }
  // The last Build's fighters by cell (see VisitNear), also those that left since.
  const std::vector<Member>& Members() const { return _members; }
  bool MayTouch(engine::Vec2 position, Sides enemies) const;
  // Appends to `out` every i < count with alive[i] set where MayTouch(positions[i],
  // enemies[i]) holds, in index order: one pass for all fighters.
  void AppendMayTouch(const engine::Vec3* positions, const uint8_t* alive, const Sides* enemies, size_t count,
                      std::vector<uint32_t>& out) const;
  // Whether VisitNear holds every fighter mapped by the last Build.
  bool HasMembers() const { return !_disabled && _hasMembers; }
  // The fighters i < MemberCount() of the last Build.
  size_t MemberCount() const { return _memberCount; }
  // Every member whose centre may lie within `distance` (per axis) of center, some
  // others too; by cell, in index order within a cell. Only when HasMembers().
  template <typename F>
  void VisitNear(engine::Vec2 center, float distance, F&& visit) const {
    int x0 = std::clamp(Column(center.x - distance), 0, _width - 1);
    int x1 = std::clamp(Column(center.x + distance), 0, _width - 1);
    int y0 = std::clamp(Row(center.y - distance), 0, _height - 1);
    int y1 = std::clamp(Row(center.y + distance), 0, _height - 1);
    for (int row = y0; row <= y1; ++row) {
      size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(_width);
      // A row of cells is one run of members.
      for (uint32_t m = _cellStart[rowStart + static_cast<size_t>(x0)];
           m < _cellStart[rowStart + static_cast<size_t>(x1) + 1]; ++m)
        visit(_members[m]);
    }
  }

 private:
  static constexpr float MAX_EXTENT = 1e6f;  // fighters beyond it switch the map off
  static constexpr size_t CELLS_PER_FIGHTER = 1;

  bool Mark(engine::Vec2 position, Sides side);
  // _near from _cells: what the 3 x 3 cells around each cell hold.
  void FillNear();
  void MarkNear(int column, int row, Sides side);
  // Sets the grid over the bounds; false (the map off) when they are unusable.
  bool Prepare(const Bounds& bounds, float reach);
  Sides At(int column, int row) const {
    return _cells[static_cast<size_t>(row) * static_cast<size_t>(_width) + static_cast<size_t>(column)];
  }
  void ChooseCells(size_t fighters, float reach);
  // -1 or the width/height when outside the grid.
  static int CellOf(float value, float min, float inverseCell, int cells) {
    float t = (value - min) * inverseCell;
    return t < 0 ? -1 : std::min(static_cast<int>(t), cells);
  }
  int Column(float x) const;
  int Row(float y) const;

  engine::Vec2 _min, _max;
  float _reach = 0;
  float _inverseCell = 1;
  int _width = 0, _height = 0;
  bool _disabled = true;
  bool _hasMembers = false;
  size_t _memberCount = 0;
  uint32_t _changes = 0;
  std::vector<Sides> _cells;
  // With members: per cell, the sides in it and its eight neighbours. Every 2 x 2
  // block MayTouch looks at for a fighter lies within the 3 x 3 around its cell, so
  // where this holds no enemy, MayTouch is false without its arithmetic.
  std::vector<Sides> _near;
  std::vector<Sides> _rowNear;
  std::vector<uint32_t> _cellStart;  // cells + 1 offsets into _members
  std::vector<Member> _members;      // grouped by cell
  std::vector<uint32_t> _cellOf;     // per fighter of the last Build
};
