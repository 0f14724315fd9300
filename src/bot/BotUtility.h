#pragma once
// Contact tests on group segments, each taken as a rotated rectangle: do two hostile
// segments touch, does a segment lie within a shooting building's circle. Pure and
// safe on any thread.
//
// A rectangle has a centre, a Width along its own x axis, a Height along its own y axis
// and a rotation in degrees, counter-clockwise. Its corners, in order, are the local
// points (-W/2, +H/2), (+W/2, +H/2), (+W/2, -H/2), (-W/2, -H/2), rotated and moved.
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "bot/GroupModel.h"
#include "engine/Math.h"

namespace Quarnel::Bot::V3 {

class BotUtility {
 public:
  using Corners = std::array<engine::Vec2, 4>;

  class Polygon {
   public:
    explicit Polygon(const GroupModel::Segment& segment);
    explicit Polygon(const Corners& points) : _points(points) {}
    const Corners& Points() const { return _points; }

   private:
    Corners _points;
  };

  // A polygon's extent along an axis.
  struct Projection {
    float Min;
    float Max;
  };

  static bool IsSegmentIntersectSegment(const GroupModel::Segment& a, const GroupModel::Segment& b);
  static bool IsSegmentIntersectCircle(engine::Vec2 circleCenter, float radius, const GroupModel::Segment& s);
  // True only where IsSegmentIntersectCircle is certain to say no: the circle ends
  // farther from the segment's centre than its corners reach, by a margin far beyond
  // the rounding of the exact test. False tells nothing.
  static bool IsCertainlyOutsideCircle(engine::Vec2 circleCenter, float radius, const GroupModel::Segment& s);
  // True only where IsCertainlyOutsideCircle holds for every segment centred on the
  // path (a point on one of its pieces) with sides at most maxWidth and maxHeight, in
  // any circle around the centre no larger than `radius`. False tells nothing.
  static bool IsPathCertainlyOutsideCircle(engine::Vec2 circleCenter, float radius,
                                           const std::vector<engine::Vec3>& path, float maxWidth, float maxHeight);

  // The building blocks, open so the planner can reuse corners it has already built.
  static Corners CalculateBounds(engine::Vec2 rectangleCenter, float width, float height, float rotation);
  // Separating axes; rectangles that only touch intersect.
  static bool IsRectanglesIntersecting(const Polygon& a, const Polygon& b);
  // The normal of edge i (corner i to corner i + 1) that the separating-axes test uses.
  static engine::Vec2 EdgeAxis(const Corners& corners, size_t edge) {
    engine::Vec2 p1 = corners[edge];
    engine::Vec2 p2 = corners[(edge + 1) % corners.size()];
    return {p2.y - p1.y, p1.x - p2.x};
  }
  // Here, not out of line: the contact tests project millions of times a decision.
  static Projection Project(const Corners& corners, engine::Vec2 axis) {
    Projection p{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (engine::Vec2 c : corners) {
      float v = axis.x * c.x + axis.y * c.y;
      p.Min = std::min(p.Min, v);
      p.Max = std::max(p.Max, v);
    }
    return p;
  }
  static bool IsApart(Projection a, Projection b) { return a.Max < b.Min || b.Max < a.Min; }
  static bool IsRectIntersectCircle(engine::Vec2 circleCenter, float circleRadius, engine::Vec2 rectangleCenter,
                                    float width, float height, float rotation);
  // Edges included.
  static bool IsPointInRectangle(engine::Vec2 point, const Corners& bounds);
  // Within the radius of an end point, or of the foot of the perpendicular when that
  // foot lies on the segment (up to a relative tolerance of 1e-6). All inclusive.
  static bool IsLineIntersectCircle(engine::Vec2 center, float radius, engine::Vec2 p1, engine::Vec2 p2);

 private:
  static bool IsApproximately(float x, float y);
  static bool IsSeparatedByEdges(const Polygon& edges, const Polygon& a, const Polygon& b);
};

}  // namespace Quarnel::Bot::V3
