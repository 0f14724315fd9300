#pragma once
// The table of fighter groups: 100 slots reused round-robin, so an order made 100
// orders later takes over the slot of an old one whether or not it still walks.
// One table per world, reached through the scene (Of); main thread only.
#include <array>
#include <memory>
#include <vector>

#include "battle/FighterGroup.h"

namespace engine {
class Scene;
}

class FighterGroupsSystem {
 public:
  static constexpr int GROUP_SLOTS = 100;

  // The table of the world that `scene` is.
  static FighterGroupsSystem& Of(engine::Scene& scene);

  // The occupied slots in slot order, as a new array.
  std::vector<std::shared_ptr<FighterGroup>> GetActiveGroups() const;
  // The source's scene clock stamps the group.
  int CreateNewGroup(PointArray path, float speed, PlayerType owner, engine::Ref<Building> target,
                     engine::Ref<Building> source);
  // Ignored when the slot is empty.
  void AddFighterToGroup(int group, Fighter& fighter);
  void RemoveGroup(int id);
  // Empties the group's slot, unless another group has taken it over.
  void RemoveGroup(const FighterGroup& group);
  void Clear();

 private:
  static bool IsSlot(int id) { return id >= 0 && id < GROUP_SLOTS; }

  std::array<std::shared_ptr<FighterGroup>, GROUP_SLOTS> _groups{};
  int _lastIndex = -1;
};
