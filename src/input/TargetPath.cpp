/*
 * Turns a building path into marker objects under the line renderer, paced by a coroutine.
 * Visualize hands the path to the wrapper made in Awake, which runs Creating; that clears the line
 * and passes each node to HandleNode when it falls due. AddPoint then creates a marker and has the
 * smoother redraw the curve. Before Awake there is no wrapper, and a Visualize call does nothing.
 */
#include "input/TargetPath.h"

#include <algorithm>

#include "battle/Building.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "extensions/TransformExtensions.h"
#include "input/LinePointMarker.h"
#include "input/LineSmoother.h"

TargetPath::TargetPath(const TargetPath& other)
    : ComponentT(other),
      _lineRenderer(other._lineRenderer),
      _pathDrawingDurationSec(other._pathDrawingDurationSec),
      _pointsOnPath(other._pointsOnPath) {
  SetHooks(0);
}

void TargetPath::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_lineRenderer); }

void TargetPath::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_lineRenderer", _lineRenderer)
      .Field("_pathDrawingDurationSec", _pathDrawingDurationSec)
      .Field("_pointsOnPath", _pointsOnPath);
  reader.Check("_pointsOnPath", _pointsOnPath >= 1, "every 1st node or fewer");
}

void TargetPath::Awake() {
  _createPathRoutine = std::make_unique<Quarnel::Extensions::AsyncFuncT<PathArray>>(
      *this, [this](PathArray path) { return Creating(std::move(path)); });
  // Optional: without a smoother the markers are still created, but nothing here writes line
  // positions from them.
  _smoother = gameObject().GetComponentInChildren<LineSmoother>(true);
}

void TargetPath::OnDestroy() { _createPathRoutine.reset(); }

void TargetPath::Visualize(const Building& lastSelectedSourceBuilding, const Building& lastSelectedTargetBuilding) {
  Visualize(lastSelectedSourceBuilding.GetPath(lastSelectedTargetBuilding));
}

void TargetPath::Visualize(PathArray path) {
  // A null path is ignored and leaves a drawing in progress untouched.
  if (_createPathRoutine && path) _createPathRoutine->Start(std::move(path));
}

void TargetPath::Hide() {
  if (_createPathRoutine) _createPathRoutine->Stop();
  if (!_lineRenderer) return;
  _lineRenderer->SetPositionCount(0);
  _lineRenderer->SetEnabled(false);
}

engine::Routine TargetPath::Creating(PathArray path) {
  if (!_lineRenderer) {
    engine::Log::Warning("TargetPath", "no line renderer to draw the path with");
    co_return;
  }
  ClearLine();
  // The path is a by-value parameter, so the coroutine frame holds it across each co_await while
  // this reference is in use.
  const std::vector<PathNode>& nodes = *path;
  if (nodes.empty()) co_return;
  // The empty check above prevents a division by zero. Ten nodes over 1 second give steps of 0.1:
  // node 0 is due at 0.1 s, node 9 at 1 s. A duration of 0 makes every node due in the first pass.
  float stepDuration = _pathDrawingDurationSec / static_cast<float>(nodes.size());
  float startTime = time().time;
  size_t next = 0;
  while (true) {
    float elapsed = time().time - startTime;
    // Node i is due once (i + 1) steps have passed; a long frame handles several.
    for (; next < nodes.size() && elapsed >= static_cast<float>(next + 1) * stepDuration; ++next)
      HandleNode(nodes, next);
    if (next == nodes.size()) co_return;
    co_await engine::NextFrame();
  }
}

void TargetPath::ClearLine() {
  // Old markers must go first, or the next Rebuild would run the curve through them too.
  Quarnel::Extensions::TransformExtensions::DestroyAllChildren(_lineRenderer->transform());
  _lineRenderer->SetPositionCount(0);
  _lineRenderer->SetEnabled(true);
}

void TargetPath::HandleNode(const std::vector<PathNode>& nodes, size_t index) {
  bool isLast = index + 1 == nodes.size();
  // SetPointsOnPath does not check its value, so the clamp keeps the modulo below from dividing by
  // zero.
  size_t every = static_cast<size_t>(std::max(_pointsOnPath, 1));
  // With 10 nodes and a spacing of 4, nodes 0, 4, 8 and 9 become points.
  if (index % every == 0 || isLast) AddPoint(nodes[index].GetPointByStep(0.5f));
}

void TargetPath::AddPoint(engine::Vec3 point) {
  engine::GameObject& marker = _lineRenderer->gameObject().CreateChild(POINT_NAME);
  marker.AddComponent<LinePointMarker>();
  marker.transform().SetPosition(point);
  // Comes last because Rebuild reads the markers, so the new one needs its component and position
  // by then.
  if (_smoother) _smoother->Rebuild();
}
