/*
 * Searches a transform's subtree by object name and hands a transform's children to their scene
 * for destruction.
 */
#include "extensions/TransformExtensions.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Quarnel::Extensions {

engine::Transform* TransformExtensions::FindDeepChild(engine::Transform& parent, const std::string& name) {
  for (auto* child : parent.children())
    if (child->gameObject().name() == name) return child;
  // Reached only when no direct child matched. Each subtree is searched in full before the next,
  // so a deep match under an earlier sibling beats a shallower one under a later sibling.
  for (auto* child : parent.children())
    if (auto* hit = FindDeepChild(*child, name)) return hit;
  return nullptr;
}

void TransformExtensions::DestroyAllChildren(engine::Transform& transform) {
  engine::Scene* scene = transform.gameObject().scene();
  if (!scene) return;  // outside a running game there is nothing to schedule
  for (auto* child : transform.children()) scene->Destroy(child->gameObject());
}

}  // namespace Quarnel::Extensions
