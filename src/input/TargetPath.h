#pragma once
// Draws the path between two buildings as a smoothed line that grows from the source
// to the target over a set time, one path node after another; every few nodes (and
// the last) become a point of the line.
#include <memory>

#include "battle/PathNode.h"
#include "engine/Component.h"
#include "engine/LineRenderer.h"
#include "extensions/AsyncFunc.h"

class Building;
class LineSmoother;
namespace engine {
class TemplateFieldReader;
}

class TargetPath : public engine::ComponentT<TargetPath> {
 public:
  static constexpr const char* POINT_NAME = "LinePoint";
  static constexpr float DEFAULT_DRAWING_SECONDS = 1;
  static constexpr int DEFAULT_POINTS_ON_PATH = 4;

  TargetPath() { SetHooks(0); }
  TargetPath(const TargetPath& other);

  void Awake() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void Visualize(const Building& lastSelectedSourceBuilding, const Building& lastSelectedTargetBuilding);
  // (Re)starts drawing this path.
  void Visualize(PathArray path);
  // Stops drawing and clears the line; the point objects stay until the next drawing.
  void Hide();
  bool IsDrawing() const { return _createPathRoutine && _createPathRoutine->IsProcessing(); }

  void SetLineRenderer(engine::Ref<engine::LineRenderer> line) { _lineRenderer = std::move(line); }
  void SetPathDrawingDuration(float seconds) { _pathDrawingDurationSec = seconds; }
  void SetPointsOnPath(int every) { _pointsOnPath = every; }

 private:
  engine::Routine Creating(PathArray path);
  void ClearLine();
  void HandleNode(const std::vector<PathNode>& nodes, size_t index);
  void AddPoint(engine::Vec3 point);

  engine::Ref<engine::LineRenderer> _lineRenderer;
  float _pathDrawingDurationSec = DEFAULT_DRAWING_SECONDS;
  int _pointsOnPath = DEFAULT_POINTS_ON_PATH;
  std::unique_ptr<Quarnel::Extensions::AsyncFuncT<PathArray>> _createPathRoutine;
  engine::Ref<LineSmoother> _smoother;
};
