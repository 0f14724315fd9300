#pragma once
// A moment of the battle as the planner sees it: every building and every group on
// the way. A plain value: copying a state copies every building and group.
#include <vector>

#include "bot/BuildingModel.h"
#include "bot/GroupModel.h"

namespace Quarnel::Bot::V3 {

class State {
 public:
  static constexpr float NOT_DEFINED = -1.0f;  // stands for no time

  State() = default;
  // Buildings in the bot's building-array order (a building's Id is its index).
  State(std::vector<BuildingModel> buildings, std::vector<GroupModel> groups, float timestamp);

  float Timestamp() const { return _timestamp; }  // simulated seconds since the snapshot
  float TargetReachTime() const { return _targetReachTime; }
  void SetTargetReachTime(float value) { _targetReachTime = value; }

  const std::vector<BuildingModel>& Buildings() const { return _buildings; }
  const std::vector<GroupModel>& Groups() const { return _groups; }
  std::vector<BuildingModel> CopyBuildings() const { return _buildings; }
  std::vector<GroupModel> CopyGroups() const { return _groups; }

  std::vector<BuildingModel> GetMyBuildings(PlayerType owner) const;
  std::vector<BuildingModel> GetNotMy(PlayerType owner) const;
  // Population at home plus fighters on the way.
  float GetForces(PlayerType owner) const;
  // Growth of the owner's buildings that are still below their limit.
  float CalculateMySpawn(PlayerType owner) const;

 private:
  std::vector<BuildingModel> _buildings;
  std::vector<GroupModel> _groups;
  float _timestamp = 0;
  float _targetReachTime = NOT_DEFINED;
};

}  // namespace Quarnel::Bot::V3
