#pragma once
// A group's path with the running length at the end of every piece, measured once, so
// the planner finds a point at a travelled distance without measuring the path again.
// It gives exactly what GroupModel's own walk gives: the same pieces, summed in the same
// order, through the same piece formula.
#include <vector>

#include "battle/PathNode.h"
#include "bot/GroupModel.h"

namespace Quarnel::Bot::V3 {

class PathTrack {
 public:
  explicit PathTrack(PathPoints points);
  // The centre line of a path between buildings: every node's midpoint.
  static PathPoints CentreLine(const std::vector<PathNode>& nodes);

  const PathPoints& Points() const { return _points; }
  float Length() const { return _length; }
  GroupModel::TracePoint TracePath(float path) const;

 private:
  PathPoints _points;
  std::vector<float> _pieces;  // piece i runs from point i-1 to point i; entry 0 unused
  std::vector<float> _totals;  // running length at the end of piece i
  float _length = 0;
};

}  // namespace Quarnel::Bot::V3
