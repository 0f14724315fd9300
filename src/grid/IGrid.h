#pragma once
// A grid a search can walk: its cells (Model), their neighbours, the step cost
// estimate between two cells, and the mapping to and from the world.
#include <vector>

#include "engine/ColliderComponents.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "grid/Neighbours.h"
#include "grid/NodeGrid.h"
#include "grid/Vector3Int.h"

namespace Quarnel::Pathfinding {

using ColliderList = std::vector<engine::Ref<engine::Collider2DComponent>>;

class IGrid : public engine::Component {
 public:
  virtual Field::Vector3Int Size() const = 0;
  virtual const NodeGrid& Model() const = 0;
  virtual Neighbours GetNeighbours(const Node& node) const = 0;
  virtual int GetHeuristic(const Node& a, const Node& b) const = 0;
  virtual void GenerateField() = 0;
  virtual void GenerateField(const ColliderList& collidersToIgnore) = 0;
  virtual engine::Vec3 GetWorld(const Node& node) const = 0;
  virtual Node GetField(engine::Vec3 world) const = 0;
};

}  // namespace Quarnel::Pathfinding
