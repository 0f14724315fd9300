/*
 * Samples the scene's physics into a model of walkable cells and answers a search's questions
 * about it. GenerateField must run before GetNeighbours has anything to return, and again when
 * colliders move, as the model is a snapshot. World mapping and Size go to the Field instead, so
 * they work before the first scan.
 */
#include "grid/SquaredGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"

namespace Quarnel::Pathfinding {

using engine::Vec3;
using Option = Field::Field::ReturningOption;

namespace {

// Far beyond any grid, yet small enough that heuristics stay within an int.
constexpr float COORDINATE_LIMIT = 1 << 24;

// Converting NaN or a float beyond the int range is undefined, so NaN becomes 0 and the rest is
// clamped first. The fraction is dropped: 2.9 gives cell 2.
int TruncatedCell(float coordinate) {
  if (std::isnan(coordinate)) return 0;
  return static_cast<int>(std::clamp(coordinate, -COORDINATE_LIMIT, COORDINATE_LIMIT));
}

}  // namespace

// Copies the settings only. The model and the field reference start empty, so a copy needs its own
// GenerateField.
SquaredGrid::SquaredGrid(const SquaredGrid& other)
    : ComponentT(other),
      _collisionTestMask(other._collisionTestMask),
      _snappingMode(other._snappingMode),
      _drawGizmos(other._drawGizmos) {
  SetHooks(0);
}

// Prefers the field found by the last scan and otherwise looks it up on the object; null when
// there is none.
const Field::Field* SquaredGrid::CurrentField() const {
  if (_field) return _field.Get();
  return GetComponent<Field::Field>().Get();
}

Field::Vector3Int SquaredGrid::Size() const {
  const Field::Field* field = CurrentField();
  return field ? field->Size() : Field::Vector3Int{0, 0, 0};
}

void SquaredGrid::GenerateField() { GenerateField({}); }

void SquaredGrid::GenerateField(const ColliderList& collidersToIgnore) {
  _field = GetComponent<Field::Field>();
  if (!_field || !scene()) {
    engine::Log::Error("SquaredGrid", fmt::format("'{}' has no Field or is not in a scene: no cells", gameObject().name()));
    // Drops the old cells, so a search can't walk a model that no longer matches a field.
    _model = NodeGrid();
    return;
  }
  std::vector<engine::ColliderId> ignored;
  for (const auto& collider : collidersToIgnore)
    if (collider) ignored.push_back(collider->Id());
  Field::Vector3Int size = _field->Size();
  // Taken from the width alone: cells 2 wide are probed with radius 1, whatever their height.
  float radius = 0.5f * _field->CellSize().x;
  NodeGrid model(size.x, size.y);
  for (int c = 0; c < model.Columns(); ++c)
    for (int r = 0; r < model.Rows(); ++r) {
      // Cell centres are asked for with the Default option, not the grid's snapping mode, which
      // serves GetWorld and GetField.
      Vec3 centre = _field->GetWorldFromField(static_cast<float>(c), static_cast<float>(r), 0, Option::Default);
      model.At(c, r) = Node{IsWalkable(centre, radius, ignored), c, r};
    }
  _model = std::move(model);
}

// One hit outside the ignored list is enough to block the cell. Needs a scene, which GenerateField
// has checked.
bool SquaredGrid::IsWalkable(Vec3 centre, float radius, const std::vector<engine::ColliderId>& ignored) {
  scene()->physics().OverlapCircleAll(centre.xy(), radius, _collisionTestMask, _hits);
  for (engine::ColliderId hit : _hits)
    if (std::find(ignored.begin(), ignored.end(), hit) == ignored.end()) return false;
  return true;
}

Vec3 SquaredGrid::GetWorld(const Node& node) const {
  const Field::Field* field = CurrentField();
  if (!field) return {};
  return field->GetWorldFromField(static_cast<float>(node.FieldX), static_cast<float>(node.FieldY), 0, _snappingMode);
}

Node SquaredGrid::GetField(Vec3 world) const {
  const Field::Field* field = CurrentField();
  if (!field) return Node{true, 0, 0};
  Vec3 p = field->GetFieldFromWorld(world, _snappingMode);
  return Node{true, TruncatedCell(p.x), TruncatedCell(p.y)};
}

// Blocked cells are returned too, so the caller must look at Walkable. Cells outside the model are
// left out: node (0, 0) in a large grid has three neighbours.
Neighbours SquaredGrid::GetNeighbours(const Node& node) const {
  Neighbours result;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      // In 64 bits: a node at the edge of the int range must not wrap into the grid.
      long long x = static_cast<long long>(node.FieldX) + dx, y = static_cast<long long>(node.FieldY) + dy;
      if (x < 0 || y < 0 || x >= _model.Columns() || y >= _model.Rows()) continue;
      result.Add(_model.At(static_cast<int>(x), static_cast<int>(y)));
    }
  return result;
}

int SquaredGrid::GetHeuristic(const Node& a, const Node& b) const {
  long long dx = std::llabs(static_cast<long long>(a.FieldX) - b.FieldX);
  long long dy = std::llabs(static_cast<long long>(a.FieldY) - b.FieldY);
  // Goes diagonally for the shorter distance and straight for the rest: 5 across and 2 up cost 14
  // * 2 + 10 * 3 = 58. The cap below keeps nodes with extreme coordinates within an int.
  long long cost = DIAGONAL_COST * std::min(dx, dy) + STRAIGHT_COST * std::llabs(dx - dy);
  return static_cast<int>(std::min<long long>(cost, 1 << 30));
}

}  // namespace Quarnel::Pathfinding
