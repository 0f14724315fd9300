#pragma once
// The grid search written out as plainly as it reads: an open list scanned front to
// back for a strictly smaller total cost, a closed set and a cost table keyed by
// whole node values. Slow; the tests hold the real search to its answers.
#include "grid/IGrid.h"
#include "grid/Path.h"

namespace gridtest {

struct LiteralResult {
  Quarnel::Pathfinding::Path path;
  int expanded = 0;
};

LiteralResult LiteralFindPath(const Quarnel::Pathfinding::IGrid& grid, Quarnel::Pathfinding::Node start,
                              Quarnel::Pathfinding::Node target);

}  // namespace gridtest
