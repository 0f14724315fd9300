/*
 * Turns a stored path into scene nodes that can be dragged, and back again. Edit spawns the nodes,
 * Reset returns them to the stored points, and Save reads them into a new path and removes them.
 */
#include "battle/Way.h"

#include "engine/Scene.h"

namespace {
engine::Ref<engine::GameObject> MakeNode(engine::GameObject& parent, const char* name, engine::Vec3 at) {
  engine::GameObject& node = parent.CreateChild(name);
  node.transform().SetPosition(at);
  return engine::Ref<engine::GameObject>(node);
}
}  // namespace

void Way::Edit(engine::GameObject& holder) {
  engine::GameObject& container = holder.CreateChild("Container");
  _container = engine::Ref<engine::GameObject>(container);
  ScenePath.clear();
  if (Path)
    for (const PathNode& node : *Path)
      ScenePath.push_back({MakeNode(container, "Left", node.Left), MakeNode(container, "Right", node.Right)});
  IsEdit = true;
}

void Way::Save() {
  auto path = std::make_shared<std::vector<PathNode>>();
  for (const PathTransform& pair : ScenePath) path->push_back({pair.GetPointByStep(0), pair.GetPointByStep(1), {}});
  // A new array replaces the old one, so whoever else shares the old path keeps its points
  // unchanged.
  Path = std::move(path);
  if (_container && _container->scene()) _container->scene()->Destroy(*_container);
  _container.Reset();
  ScenePath.clear();
  IsEdit = false;
}

void Way::Reset() {
  if (!Path) return;
  // The two lists can differ in length, so the walk ends with the shorter.
  for (size_t i = 0; i < ScenePath.size() && i < Path->size(); ++i) {
    if (ScenePath[i].Left) ScenePath[i].Left->transform().SetPosition((*Path)[i].Left);
    if (ScenePath[i].Right) ScenePath[i].Right->transform().SetPosition((*Path)[i].Right);
  }
}
