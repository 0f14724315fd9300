#pragma once
// A scene with one square grid of unit cells centred on the origin, whose cells
// are either drawn from a picture or probed from colliders placed in the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/ColliderComponents.h"
#include "engine/Scene.h"
#include "grid/Field.h"
#include "grid/SquaredGrid.h"

namespace gridtest {

// Rows of the picture are FieldY, characters FieldX: '#' blocked, anything else open.
class PictureGrid : public engine::ComponentT<PictureGrid, Quarnel::Pathfinding::SquaredGrid> {
 public:
  void Draw(const std::vector<std::string>& rows);
};

class GridTestWorld {
 public:
  // A grid of columns x rows unit cells.
  GridTestWorld(int columns, int rows);

  Quarnel::Field::Field& GetField() { return *_field; }
  Quarnel::Pathfinding::SquaredGrid& Grid() { return *_grid; }
  PictureGrid& Picture() { return *_grid; }
  engine::Scene& GetScene() { return _scene; }

  // The world position of a cell's centre.
  engine::Vec3 CellCentre(int column, int row) const;
  engine::Ref<engine::CircleCollider2D> AddCircle(engine::Vec3 position, float radius, int layer = 0);
  engine::Ref<engine::BoxCollider2D> AddBox(engine::Vec3 position, engine::Vec2 size, int layer = 0);

 private:
  engine::Scene _scene;
  engine::Ref<Quarnel::Field::Field> _field;
  engine::Ref<PictureGrid> _grid;
};

}  // namespace gridtest
