#pragma once
// A grid route drawn in text over a stage: '#' a blocked cell, '.' an open one,
// '*' the route, and a mark (a building's index) on the cell under its centre.
// The top line is the field's first row (its +y edge) and the left column its last
// column (its -x edge), so the picture has the world's orientation for an unrotated
// field.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "grid/Path.h"
#include "grid/SquaredGrid.h"

class RouteMap {
 public:
  static constexpr char BLOCKED = '#';
  static constexpr char OPEN = '.';
  static constexpr char ROUTE = '*';

  struct Mark {
    engine::Vec3 position;
    char symbol;
  };

  static std::vector<std::string> Draw(const Quarnel::Pathfinding::SquaredGrid& grid,
                                       const Quarnel::Pathfinding::Path& path, const std::vector<Mark>& marks);
  // 0-9, then a-z; '?' beyond.
  static char IndexSymbol(size_t index);
};
