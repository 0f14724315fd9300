/*
 * Passes a rescan on to the grid, and does nothing without one.
 */
#include "grid/Pathfinder.h"

namespace Quarnel::Pathfinding {

void Pathfinder::Scan() {
  if (_grid) _grid->GenerateField();
}

void Pathfinder::Scan(const ColliderList& collidersToIgnore) {
  if (_grid) _grid->GenerateField(collidersToIgnore);
}

}  // namespace Quarnel::Pathfinding
