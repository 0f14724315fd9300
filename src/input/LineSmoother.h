#pragma once
// Draws a line renderer as a smooth curve through its point markers: the children of
// the line's object that carry a LinePointMarker, in child order. The curve is a
// Catmull-Rom spline, so it passes through every marker; the end markers are
// doubled so the curve starts and ends on them.
#include <vector>

#include "engine/Component.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"

namespace engine {
class TemplateFieldReader;
}

class LineSmoother : public engine::ComponentT<LineSmoother> {
 public:
  static constexpr int DEFAULT_SAMPLES_PER_SEGMENT = 8;

  LineSmoother() { SetHooks(0); }

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  // Re-reads the markers and rewrites the line's positions.
  void Rebuild();

  // The curve through `points`: the first point, then `samplesPerSegment` points per
  // segment, the last of each being the segment's end point.
  static std::vector<engine::Vec3> Smooth(const std::vector<engine::Vec3>& points, int samplesPerSegment);

  void SetLine(engine::Ref<engine::LineRenderer> line) { _line = std::move(line); }
  void SetSamplesPerSegment(int samples) { _samplesPerSegment = samples; }
  const engine::Ref<engine::LineRenderer>& Line() const { return _line; }

 private:
  std::vector<engine::Vec3> MarkerPositions() const;
  static engine::Vec3 CatmullRom(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);

  engine::Ref<engine::LineRenderer> _line;
  int _samplesPerSegment = DEFAULT_SAMPLES_PER_SEGMENT;
};
