/*
 * Draws a smooth line through marker objects. Rebuild collects the positions of the line's marked
 * children, Smooth puts Catmull-Rom samples between them, and the result replaces the line's
 * points. It runs only when called, so moving a marker needs another Rebuild.
 */
#include "input/LineSmoother.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "input/LinePointMarker.h"

using engine::Vec3;

void LineSmoother::Awake() {
  if (!_line) _line = gameObject().GetComponentInParent<engine::LineRenderer>();
}

void LineSmoother::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_line); }

void LineSmoother::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_line", _line).Field("_samplesPerSegment", _samplesPerSegment);
  reader.InRange("_samplesPerSegment", _samplesPerSegment, 1, 100);  // each sample is a line point
}

void LineSmoother::Rebuild() {
  if (!_line) return;
  _line->positions = Smooth(MarkerPositions(), _samplesPerSegment);
}

std::vector<Vec3> LineSmoother::MarkerPositions() const {
  std::vector<Vec3> points;
  // The order of the children is the order in which the curve visits them.
  for (auto& child : _line->gameObject().children()) {
    // Markers being replaced this frame are already gone as far as the curve goes.
    if (child->destroyQueued() || !child->GetComponent<LinePointMarker>()) continue;
    points.push_back(child->transform().position());
  }
  return points;
}

std::vector<Vec3> LineSmoother::Smooth(const std::vector<Vec3>& points, int samplesPerSegment) {
  if (points.size() < 2) return points;
  int samples = std::max(1, samplesPerSegment);
  // Three points with 4 samples per segment give 1 + 2 * 4 = 9 line points.
  std::vector<Vec3> curve{points.front()};
  size_t last = points.size() - 1;
  for (size_t i = 0; i < last; ++i) {
    // The end segments have no outer neighbour, so the end point itself stands in.
    Vec3 p0 = points[i == 0 ? 0 : i - 1];
    Vec3 p3 = points[std::min(i + 2, last)];
    for (int k = 1; k < samples; ++k)
      curve.push_back(CatmullRom(p0, points[i], points[i + 1], p3, static_cast<float>(k) / samples));
    curve.push_back(points[i + 1]);  // exact, not through the polynomial's rounding
  }
  return curve;
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents.
Vec3 LineSmoother::CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t;
  float t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}
