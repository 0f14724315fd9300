#pragma once
// A square 2D grid over the Field on the same object: each cell is walkable or
// blocked, found by probing the scene's 2D physics with a circle of half the cell
// width at the cell's centre. Neighbours are the eight surrounding cells; straight
// steps cost 10 and diagonal ones 14.
#include <string>

#include "engine/ColliderId.h"
#include "grid/Field.h"
#include "grid/IGrid.h"

namespace Quarnel::Pathfinding {

class SquaredGrid : public engine::ComponentT<SquaredGrid, IGrid> {
 public:
  static constexpr int STRAIGHT_COST = 10;
  static constexpr int DIAGONAL_COST = 14;

  SquaredGrid() { SetHooks(0); }
  SquaredGrid(const SquaredGrid& other);

  Field::Vector3Int Size() const override;
  const NodeGrid& Model() const override { return _model; }
  Neighbours GetNeighbours(const Node& node) const override;
  int GetHeuristic(const Node& a, const Node& b) const override;
  void GenerateField() override;
  // A cell is blocked by any collider on the mask that is not in the list.
  void GenerateField(const ColliderList& collidersToIgnore) override;
  engine::Vec3 GetWorld(const Node& node) const override;
  // The cell under a world position, taken as walkable and not looked up in Model.
  Node GetField(engine::Vec3 world) const override;

  // Editor-set.
  void SetCollisionTestMask(engine::LayerMask mask) { _collisionTestMask = mask; }
  void SetSnappingMode(Field::Field::ReturningOption mode) { _snappingMode = mode; }
  void SetDrawGizmos(bool draw) { _drawGizmos = draw; }
  engine::LayerMask CollisionTestMask() const { return _collisionTestMask; }
  bool DrawGizmos() const { return _drawGizmos; }

 protected:
  void SetModel(NodeGrid model) { _model = std::move(model); }

 private:
  bool IsWalkable(engine::Vec3 centre, float radius, const std::vector<engine::ColliderId>& ignored);
  const Field::Field* CurrentField() const;

  NodeGrid _model;
  engine::LayerMask _collisionTestMask = engine::ALL_LAYERS;
  Field::Field::ReturningOption _snappingMode = Field::Field::ReturningOption::Default;
  bool _drawGizmos = false;
  engine::Ref<Field::Field> _field;
  std::vector<engine::ColliderId> _hits;  // reused by every probe
};

}  // namespace Quarnel::Pathfinding
