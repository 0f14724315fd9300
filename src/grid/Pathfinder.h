#pragma once
// A search over a grid, reached through IGrid so other grids can be plugged in.
#include "grid/IGrid.h"
#include "grid/Path.h"

namespace Quarnel::Pathfinding {

class Pathfinder {
 public:
  explicit Pathfinder(engine::Ref<IGrid> grid) : _grid(std::move(grid)) {}
  virtual ~Pathfinder() = default;
  Pathfinder(const Pathfinder&) = delete;
  Pathfinder& operator=(const Pathfinder&) = delete;

  // Re-reads which cells are walkable.
  void Scan();
  void Scan(const ColliderList& collidersToIgnore);

  virtual Path FindPath(Node source, Node target) = 0;
  virtual Path FindPath(engine::Vec3 source, engine::Vec3 target) = 0;

 protected:
  engine::Ref<IGrid> _grid;
};

}  // namespace Quarnel::Pathfinding
