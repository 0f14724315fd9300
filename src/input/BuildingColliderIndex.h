#pragma once
// Which building a collider of the point query belongs to. Colliders carry their
// object's InstanceId as the physics user tag; the index maps tags back to buildings
// and rescans the scene's collider components only when it meets a tag it doesn't
// know, so a drag over the map costs a hash lookup per hit.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/Ref.h"

class Building;
namespace engine {
class Scene;
}

class BuildingColliderIndex {
 public:
  struct Entry {
    engine::Ref<engine::GameObject> object;  // the collider's own object
    engine::Ref<Building> building;          // none for colliders of anything else
  };

  // The collider's object and building; an empty entry for unknown tags.
  Entry Find(const engine::Scene& scene, uint64_t colliderTag);
  // Forget everything (a new level brings new colliders).
  void Clear();

  // The building a collider on `object` stands for: on the object itself, above it
  // (a collider child of its building) or below it (a collider parent of its building).
  static engine::Ref<Building> BuildingOf(const engine::GameObject& object);

 private:
  void Rebuild(const engine::Scene& scene);

  std::unordered_map<uint64_t, Entry> _entries;
  // Tags no collider component owns (e.g. colliders kept by a system): not rescanned for.
  std::unordered_set<uint64_t> _strangers;
};
