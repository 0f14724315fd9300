/*
 * Places a group on its path and turns distances travelled into points and headings. Init measures
 * the path and sets the head on it, so Path must be assigned first; GenerateSegments then passes
 * TracePath to the shared cutting code, which asks for a point per segment, from the head
 * backwards.
 */
#include "bot/GroupModel.h"

#include <cmath>

namespace Quarnel::Bot::V3 {

namespace {
constexpr float RAD_TO_DEG = 57.29578f;

// A zero-length piece gives 0/0; such a point sits at the piece's start.
float ClampUnit(float t) { return t > 0 ? (t < 1 ? t : 1) : 0; }
}  // namespace

void GroupModel::Init(float timestamp, float path, float burstDelay, float segmentLen) {
  CreationTimestamp = timestamp;
  BurstDelay = burstDelay;
  SegmentLen = segmentLen;
  _accumulatedLen = 0;
  CalculateMaxLen();
  _accumulatedLen = std::min(path, _maxLen);
}

// Without a path the length is 0, and the group counts as having reached its end at once.
void GroupModel::CalculateMaxLen() {
  _maxLen = 0;
  if (!Path) return;
  for (size_t i = 1; i < Path->size(); ++i) _maxLen += engine::Vec3::Distance((*Path)[i - 1], (*Path)[i]);
}

GroupModel::TracePoint GroupModel::PointOnPiece(engine::Vec3 from, engine::Vec3 to, float total, float piece,
                                                float path) {
  // The share of this piece already covered: with total 10, piece 4 and path 7 the piece starts at
  // 6, so t is 0.25.
  float t = ClampUnit((path - (total - piece)) / piece);
  engine::Vec3 p = from + (to - from) * t;
  engine::Vec3 direction = (to - p).Normalized();
  return {p.xy(), std::atan2(direction.y, direction.x) * RAD_TO_DEG};
}

GroupModel::TracePoint GroupModel::TracePath(float path) const {
  if (!Path || Path->empty()) return {};
  const std::vector<engine::Vec3>& points = *Path;
  if (points.size() == 1) return {points[0].xy(), 0};
  float total = 0;
  float piece = 0;
  size_t i = 1;
  for (; i < points.size(); ++i) {
    piece = engine::Vec3::Distance(points[i - 1], points[i]);
    total += piece;
    // Stops at the first piece whose end reaches the distance; `total` then includes that piece,
    // as PointOnPiece expects.
    if (total >= path) break;
  }
  if (i == points.size()) i = points.size() - 1;  // callers stay within the length; be safe anyway
  return PointOnPiece(points[i - 1], points[i], total, piece, path);
}

std::vector<GroupModel::Segment> GroupModel::GenerateSegments(int segmentAmount) const {
  std::vector<Segment> segments;
  TrainShape shape{Amount, Speed, BurstDelay, SegmentLen, _accumulatedLen};
  CutSegments(shape, segmentAmount, [this](float path) { return TracePath(path); }, segments);
  return segments;
}

}  // namespace Quarnel::Bot::V3
