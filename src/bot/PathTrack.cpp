/*
 * Measures a polyline once in the constructor, as piece lengths and running totals, which
 * TracePath then scans for the piece that holds a distance.
 */
#include "bot/PathTrack.h"

namespace Quarnel::Bot::V3 {

PathTrack::PathTrack(PathPoints points) : _points(std::move(points)) {
  size_t count = _points ? _points->size() : 0;
  _pieces.assign(count, 0);
  _totals.assign(count, 0);
  for (size_t i = 1; i < count; ++i) {
    _pieces[i] = engine::Vec3::Distance((*_points)[i - 1], (*_points)[i]);
    _length += _pieces[i];
    _totals[i] = _length;
  }
}

PathPoints PathTrack::CentreLine(const std::vector<PathNode>& nodes) {
  auto points = std::make_shared<std::vector<engine::Vec3>>();
  points->reserve(nodes.size());
  for (const PathNode& node : nodes) points->push_back(node.GetPointByStep(0.5f));
  return points;
}

GroupModel::TracePoint PathTrack::TracePath(float path) const {
  size_t count = _totals.size();
  if (count == 0) return {};
  const std::vector<engine::Vec3>& points = *_points;
  if (count == 1) return {points[0].xy(), 0};
  // With totals 0, 3, 7 a path of 3 stops at piece 1 and 4 at piece 2. A distance past the end
  // falls to the last piece.
  size_t i = 1;
  while (i + 1 < count && !(_totals[i] >= path)) ++i;
  return GroupModel::PointOnPiece(points[i - 1], points[i], _totals[i], _pieces[i], path);
}

}  // namespace Quarnel::Bot::V3
