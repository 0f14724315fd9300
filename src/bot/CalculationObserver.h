#pragma once
// Watches one calculation step by step, for the bot debugger. Every call has a default
// that does nothing. The planner calls an observer only while it runs on the main
// thread, in this order: Clear; per command SetNewState, SetTarget and SetSource per
// source (Move only), DrawStep per step, SetReachTime, SetScores, SetFullScore; at the
// end SetActive with the chosen command's index.
#include <vector>

#include "bot/BuildingModel.h"
#include "bot/Command.h"
#include "bot/GroupModel.h"

namespace Quarnel::Bot::V3 {

class CalculationObserver {
 public:
  CalculationObserver() = default;
  CalculationObserver(const CalculationObserver&) = delete;
  CalculationObserver& operator=(const CalculationObserver&) = delete;
  virtual ~CalculationObserver() = default;

  virtual void Clear() {}
  virtual void SetNewState(const Command& /*command*/) {}
  virtual void SetTarget(int /*buildingId*/) {}
  virtual void SetSource(int /*buildingId*/) {}
  virtual void DrawStep(float /*timestamp*/, const std::vector<GroupModel>& /*groups*/,
                        const std::vector<BuildingModel>& /*models*/) {}
  virtual void SetReachTime(float /*targetReachTime*/, float /*boost*/, float /*boostSum*/) {}
  // The spawn term is always 0: the score has none.
  virtual void SetScores(float /*deltaForce*/, float /*deltaForceWithFactor*/, float /*deltaBuildings*/,
                         float /*deltaBuildingsWithFactor*/, float /*deltaSpawn*/,
                         float /*deltaSpawnWithFactor*/) {}
  virtual void SetFullScore(float /*score*/) {}
  virtual void SetActive(int /*commandIndex*/) {}
};

}  // namespace Quarnel::Bot::V3
