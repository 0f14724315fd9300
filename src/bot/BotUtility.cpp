/*
 * Overlap tests between rotated rectangles, the shape of a group's segment, and between such
 * rectangles and circles. The exact tests compute the four corners first, then look for a
 * separating axis or test the circle against the inside and the edges. The two "certainly outside"
 * tests are cheaper and one-sided: true rules out a hit, while false only means that the exact
 * test has to decide. No state is kept between calls, and angles are in degrees.
 */
#include "bot/BotUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quarnel::Bot::V3 {

using engine::Vec2;

namespace {
constexpr float DEG_TO_RAD = 0.017453292f;

}  // namespace

BotUtility::Polygon::Polygon(const GroupModel::Segment& segment)
    : _points(CalculateBounds(segment.Center, segment.Width, segment.Height, segment.Angle)) {}

bool BotUtility::IsSegmentIntersectSegment(const GroupModel::Segment& a, const GroupModel::Segment& b) {
  return IsRectanglesIntersecting(Polygon(a), Polygon(b));
}

bool BotUtility::IsSegmentIntersectCircle(Vec2 circleCenter, float radius, const GroupModel::Segment& s) {
  return IsRectIntersectCircle(circleCenter, radius, s.Center, s.Width, s.Height, s.Angle);
}

// Replaces the rectangle by the circle around it, so the angle does not matter. Sides 6 and 8 give
// a half diagonal of 5; with radius 2 and centres 10 apart on the x axis, one at the origin, the
// reach is 7 plus a margin of 0.027, and the answer is true.
bool BotUtility::IsCertainlyOutsideCircle(Vec2 circleCenter, float radius, const GroupModel::Segment& s) {
  double cx = circleCenter.x, cy = circleCenter.y, rx = s.Center.x, ry = s.Center.y;
  double w = s.Width, h = s.Height, r = radius;
  double scale = 1 + std::fabs(cx) + std::fabs(cy) + std::fabs(rx) + std::fabs(ry) + std::fabs(w) + std::fabs(h) +
                 std::fabs(r);
  // Infinite or NaN input proves nothing, so the exact test is left to decide.
  if (!std::isfinite(scale)) return false;
  // The margin grows with the size of the coordinates, as the rounding error of the exact float
  // test does.
  double reach = std::max(r, 0.0) + 0.5 * std::sqrt(w * w + h * h) + 1e-3 * scale;
  double dx = cx - rx, dy = cy - ry;
  return dx * dx + dy * dy > reach * reach;
}

namespace {
double DistanceToPiece(double px, double py, const engine::Vec3& a, const engine::Vec3& b) {
  double ax = a.x, ay = a.y, dx = static_cast<double>(b.x) - ax, dy = static_cast<double>(b.y) - ay;
  double lengthSq = dx * dx + dy * dy;
  // Clamping keeps the nearest point on the piece; a piece of zero length is measured from its
  // first end.
  double t = lengthSq > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSq, 0.0, 1.0) : 0.0;
  double fx = ax + t * dx - px, fy = ay + t * dy - py;
  return std::sqrt(fx * fx + fy * fy);
}
}  // namespace

// The bound of IsCertainlyOutsideCircle with the largest sides and the farthest centre
// the path allows, plus a slack far beyond the rounding of a point placed on a piece.
bool BotUtility::IsPathCertainlyOutsideCircle(Vec2 circleCenter, float radius, const std::vector<engine::Vec3>& path,
                                              float maxWidth, float maxHeight) {
  // Without points there is nothing to prove, so the answer is the undecided one.
  if (path.empty()) return false;
  double cx = circleCenter.x, cy = circleCenter.y, r = radius;
  double w = std::fabs(static_cast<double>(maxWidth)) * (1 + 1e-5);
  double h = std::fabs(static_cast<double>(maxHeight)) * (1 + 1e-5);
  // The largest |x| and |y| are taken separately, which bounds every centre on the path even when
  // they come from different points.
  double farX = 0, farY = 0;
  for (const engine::Vec3& p : path) {
    farX = std::max(farX, std::fabs(static_cast<double>(p.x)));
    farY = std::max(farY, std::fabs(static_cast<double>(p.y)));
  }
  double scale = 1 + std::fabs(cx) + std::fabs(cy) + farX + farY + w + h + std::fabs(r);
  if (!std::isfinite(scale)) return false;
  double reach = std::max(r, 0.0) + 0.5 * std::sqrt(w * w + h * h) + 1e-3 * scale + 1e-5 * scale;
  // A single point forms no piece; the loop below would not run and the result would be true
  // untested.
  if (path.size() == 1) return DistanceToPiece(cx, cy, path[0], path[0]) > reach;
  // One piece within reach is enough to give up. The negated test also catches a NaN coordinate,
  // which std::max above drops without making the scale NaN.
  for (size_t i = 1; i < path.size(); ++i)
    if (!(DistanceToPiece(cx, cy, path[i - 1], path[i]) > reach)) return false;
  return true;
}

BotUtility::Corners BotUtility::CalculateBounds(Vec2 center, float width, float height, float rotation) {
  float r = rotation * DEG_TO_RAD;
  float cos = std::cos(r);
  float sin = std::sin(r);
  float w = width / 2;
  float h = height / 2;
  // Neighbours in this order share an edge, and corner 0 lies between 1 and 3; the edge and inside
  // tests depend on it.
  const Corners local = {Vec2{-w, h}, Vec2{w, h}, Vec2{w, -h}, Vec2{-w, -h}};
  Corners corners;
  for (size_t i = 0; i < local.size(); ++i)
    corners[i] = {local[i].x * cos - local[i].y * sin + center.x, local[i].x * sin + local[i].y * cos + center.y};
  return corners;
}

bool BotUtility::IsRectanglesIntersecting(const Polygon& a, const Polygon& b) {
  // Convex shapes are apart exactly when an edge normal of one of them separates their
  // projections, so the edges of both have to be tried.
  return !IsSeparatedByEdges(a, a, b) && !IsSeparatedByEdges(b, a, b);
}

// Tries the normal of every edge of `edges` as a separating axis between a and b.
bool BotUtility::IsSeparatedByEdges(const Polygon& edges, const Polygon& a, const Polygon& b) {
  for (size_t i = 0; i < edges.Points().size(); ++i) {
    Vec2 axis = EdgeAxis(edges.Points(), i);
    if (IsApart(Project(a.Points(), axis), Project(b.Points(), axis))) return true;
  }
  return false;
}

bool BotUtility::IsRectIntersectCircle(Vec2 circleCenter, float circleRadius, Vec2 rectangleCenter, float width,
                                       float height, float rotation) {
  Corners c = CalculateBounds(rectangleCenter, width, height, rotation);
  // The inside test is needed for a small circle in the middle of a large rectangle, which touches
  // no edge.
  return IsPointInRectangle(circleCenter, c) || IsLineIntersectCircle(circleCenter, circleRadius, c[0], c[1]) ||
         IsLineIntersectCircle(circleCenter, circleRadius, c[1], c[2]) ||
         IsLineIntersectCircle(circleCenter, circleRadius, c[2], c[3]) ||
         IsLineIntersectCircle(circleCenter, circleRadius, c[3], c[0]);
}

bool BotUtility::IsPointInRectangle(Vec2 point, const Corners& bounds) {
  Vec2 u = bounds[0] - bounds[1];
  Vec2 v = bounds[0] - bounds[3];
  Vec2 toCorner = bounds[0] - point;
  // Projects onto the two sides meeting at corner 0 and compares with their squared lengths, which
  // avoids normalizing. For a 4 by 2 rectangle and its centre this gives 8 of 16 and 2 of 4, so
  // inside; the border counts as inside.
  float alongU = Vec2::Dot(toCorner, u);
  float alongV = Vec2::Dot(toCorner, v);
  return 0 <= alongU && alongU <= Vec2::Dot(u, u) && 0 <= alongV && alongV <= Vec2::Dot(v, v);
}

bool BotUtility::IsLineIntersectCircle(Vec2 center, float radius, Vec2 p1, Vec2 p2) {
  float d1 = Vec2::Distance(center, p1);
  float d2 = Vec2::Distance(center, p2);
  // Also covers an edge lying wholly within the circle.
  if (radius >= d1 || radius >= d2) return true;
  Vec2 line = p2 - p1;
  float lengthSq = Vec2::Dot(line, line);
  if (!(lengthSq > 0)) return false;  // a point: its ends were the whole test
  float t = Vec2::Dot(center - p1, line) / lengthSq;
  Vec2 foot = p1 + line * t;
  // The foot is on the infinite line, so it counts only if its distances to both ends add up to
  // the length. For an edge from (0,0) to (10,0) and a centre at (12,1), the foot is (12,0) and 12
  // + 2 is not 10: no hit, even with radius 1.5.
  bool onSegment = IsApproximately(Vec2::Distance(p1, foot) + Vec2::Distance(p2, foot), Vec2::Distance(p1, p2));
  return onSegment && radius >= Vec2::Distance(center, foot);
}

bool BotUtility::IsApproximately(float x, float y) {
  // The tolerance is a millionth of the larger value, with a tiny floor so that 0 and 0 still pass
  // the strict comparison.
  float tolerance = std::max(0.000001f * std::max(std::fabs(x), std::fabs(y)),
                             8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(x - y) < tolerance;
}

}  // namespace Quarnel::Bot::V3
