#pragma once
// The table of fighter groups: 100 slots reused round-robin, so an order made 100
// orders later takes over the slot of an old one whether or not it still walks.
// A static service (never instantiated); main thread only.
#include <array>
#include <memory>
#include <vector>

#include "battle/FighterGroup.h"

class FighterGroupsSystem {
 public:
  static constexpr int GROUP_SLOTS = 100;

  FighterGroupsSystem() = delete;

  // The occupied slots in slot order, as a new array.
  static std::vector<std::shared_ptr<FighterGroup>> GetActiveGroups();
  // The source's scene clock stamps the group.
  static int CreateNewGroup(PointArray path, float speed, PlayerType owner, engine::Ref<Building> target,
                            engine::Ref<Building> source);
  // Ignored when the slot is empty.
  static void AddFighterToGroup(int group, Fighter& fighter);
  static void RemoveGroup(int id);
  // Empties the group's slot, unless another group has taken it over.
  static void RemoveGroup(const FighterGroup& group);
  static void Clear();
  // A new game in the same process starts from the first slot again.
  static void Reset();

 private:
  static bool IsSlot(int id) { return id >= 0 && id < GROUP_SLOTS; }

  static inline std::array<std::shared_ptr<FighterGroup>, GROUP_SLOTS> _groups{};
  static inline int _lastIndex = -1;
};
