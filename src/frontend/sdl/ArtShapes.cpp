/*
 * Builds shapes as closures that map a point to a signed distance. Each closure holds its
 * parameters or operand shapes by value, so it can outlive the arguments it was made from.
 * Combined shapes call their operands for each point, so cost grows with nesting. Box rests on
 * RoundedBox, and Star on Polygon.
 */
#include "frontend/sdl/ArtShapes.h"

#include <algorithm>
#include <cmath>

namespace frontend::art {

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float lengthSq = ab.SqrMagnitude();
  // Clamping t keeps the nearest point between the ends. When both ends coincide, t is 0 and the
  // result is the distance to `a`.
  float t = lengthSq > 0 ? std::clamp(Vec2::Dot(p - a, ab) / lengthSq, 0.f, 1.f) : 0.f;
  return (p - (a + ab * t)).Magnitude();
}

// Crossing-number test: inside when a ray to +x crosses the outline an odd number of times.
bool InsidePolygon(const std::vector<Vec2>& points, Vec2 p) {
  bool inside = false;
  // j trails i by one, starting at the last point, so the closing edge is included. With no points
  // the loop never runs.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 &a = points[i], &b = points[j];
    // Comparing both ends with the same strict test counts a shared vertex once and skips
    // horizontal edges, so the division never meets a zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace

Shape Circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return (p - centre).Magnitude() - radius; };
}

Shape Ring(Vec2 centre, float radius, float thickness) {
  return [=](Vec2 p) { return std::abs((p - centre).Magnitude() - radius) - thickness / 2; };
}

Shape Box(Vec2 centre, Vec2 halfSize) { return RoundedBox(centre, halfSize, 0); }

Shape RoundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius) {
  return [=](Vec2 p) {
    // q is measured from the inner box that remains once the corner radius is taken off. With half
    // size (0.5, 0.3), radius 0.1 and a point 0.7 to the right of the centre, q is (0.3, -0.2) and
    // the result 0.3 + 0 - 0.1 = 0.2. Inside that inner box, the min term supplies the negative
    // part.
    Vec2 q{std::abs(p.x - centre.x) - halfSize.x + cornerRadius, std::abs(p.y - centre.y) - halfSize.y + cornerRadius};
    Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.f) - cornerRadius;
  };
}

Shape Polygon(std::vector<Vec2> points) {
  return [points = std::move(points)](Vec2 p) {
    // Without points this large distance stays, so the shape is empty.
    float nearest = 1e9f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
      nearest = std::min(nearest, SegmentDistance(p, points[i], points[j]));
    return InsidePolygon(points, p) ? -nearest : nearest;
  };
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
  return [=](Vec2 p) { return SegmentDistance(p, a, b) - radius; };
}

Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDegrees) {
  std::vector<Vec2> outline;
  for (int i = 0; i < points * 2; ++i) {
    // The 90 degrees put the first tip at the top. Tips and notches alternate: 5 points make 10
    // vertices, 36 degrees apart.
    float angle = (90.f + rotationDegrees) * engine::mathf::DEG2RAD + engine::mathf::PI * static_cast<float>(i) / points;
    float r = i % 2 == 0 ? outerRadius : innerRadius;
    outline.push_back(centre + Vec2{std::cos(angle) * r, std::sin(angle) * r});
  }
  return Polygon(std::move(outline));
}

Shape Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape Union(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](Vec2 p) {
    // An empty list is far outside everywhere and paints nothing.
    float d = 1e9f;
    for (const auto& s : shapes) d = std::min(d, s(p));
    return d;
  };
}

Shape Subtract(Shape from, Shape cut) {
  // Negating `cut` swaps its inside and outside, so the max keeps points in `from` but not in
  // `cut`.
  return [from = std::move(from), cut = std::move(cut)](Vec2 p) { return std::max(from(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Grow(Shape shape, float amount) {
  // Lowering the distance moves the outline outwards, which rounds outer corners. Taking `shape`
  // by value leaves the caller's own free to be filled on top of the grown one.
  return [shape = std::move(shape), amount](Vec2 p) { return shape(p) - amount; };
}

}  // namespace frontend::art
