/*
 * Builds the small grid scene the grid tests run in. The constructor puts a Field and a
 * PictureGrid on one object, and cells then come either from Draw, which replaces the model
 * outright, or from colliders added to the scene before the grid is generated.
 */
#include "GridTestWorld.h"

namespace gridtest {

using engine::Vec3;
using Quarnel::Pathfinding::Node;
using Quarnel::Pathfinding::NodeGrid;

void PictureGrid::Draw(const std::vector<std::string>& rows) {
  // The first row sets the width, so later rows must be at least as long. An empty picture gives a
  // 0 x 0 model, without calling front() on an empty vector.
  NodeGrid model(static_cast<int>(rows.empty() ? 0 : rows.front().size()), static_cast<int>(rows.size()));
  for (int r = 0; r < model.Rows(); ++r)
    for (int c = 0; c < model.Columns(); ++c)
      model.At(c, r) = Node{rows[static_cast<size_t>(r)][static_cast<size_t>(c)] != '#', c, r};
  SetModel(std::move(model));
}

GridTestWorld::GridTestWorld(int columns, int rows) {
  auto& object = _scene.CreateGameObject("Grid");
  _field = object.AddComponent<Quarnel::Field::Field>();
  _field->SetCount({columns, rows, 1});
  _grid = object.AddComponent<PictureGrid>();
}

Vec3 GridTestWorld::CellCentre(int column, int row) const {
  return _field->GetWorldFromField(static_cast<float>(column), static_cast<float>(row), 0);
}

engine::Ref<engine::CircleCollider2D> GridTestWorld::AddCircle(Vec3 position, float radius, int layer) {
  auto tree = std::make_unique<engine::GameObject>("Circle");
  tree->layer = layer;
  tree->transform().SetLocalPosition(position);
  auto& collider = tree->AddComponent<engine::CircleCollider2D>();
  collider.radius = radius;
  _scene.Adopt(std::move(tree));
  // Moving the unique_ptr hands over ownership but leaves the object where it is, so the reference
  // taken before Adopt still holds.
  return engine::Ref<engine::CircleCollider2D>(collider);
}

engine::Ref<engine::BoxCollider2D> GridTestWorld::AddBox(Vec3 position, engine::Vec2 size, int layer) {
  auto tree = std::make_unique<engine::GameObject>("Box");
  tree->layer = layer;
  tree->transform().SetLocalPosition(position);
  auto& collider = tree->AddComponent<engine::BoxCollider2D>();
  collider.size = size;
  _scene.Adopt(std::move(tree));
  return engine::Ref<engine::BoxCollider2D>(collider);
}

}  // namespace gridtest
