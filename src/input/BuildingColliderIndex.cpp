/*
 * Caches which object and Building belong to a collider's tag, so repeated lookups need no scene
 * search. A miss rebuilds the whole index once; a tag still unknown is then remembered as a
 * stranger until Clear.
 */
#include "input/BuildingColliderIndex.h"

#include "battle/Building.h"
#include "engine/ColliderComponents.h"
#include "engine/Scene.h"

BuildingColliderIndex::Entry BuildingColliderIndex::Find(const engine::Scene& scene, uint64_t colliderTag) {
  auto it = _entries.find(colliderTag);
  // An entry whose object is gone counts as a miss. A found entry may still have no Building.
  if (it != _entries.end() && it->second.object) return it->second;
  if (_strangers.count(colliderTag)) return {};
  Rebuild(scene);
  it = _entries.find(colliderTag);
  if (it != _entries.end()) return it->second;
  _strangers.insert(colliderTag);
  return {};
}

void BuildingColliderIndex::Clear() {
  _entries.clear();
  _strangers.clear();
}

void BuildingColliderIndex::Rebuild(const engine::Scene& scene) {
  _entries.clear();
  for (auto& collider : scene.FindObjectsOfType<engine::Collider2DComponent>(true)) {
    engine::GameObject& object = collider->gameObject();
    _entries[object.InstanceId()] = {engine::Ref<engine::GameObject>(object), BuildingOf(object)};
  }
}

// Looks upwards first, so a Building above wins over one below.
engine::Ref<Building> BuildingColliderIndex::BuildingOf(const engine::GameObject& object) {
  if (auto building = object.GetComponentInParent<Building>()) return building;
  return object.GetComponentInChildren<Building>(true);
}
