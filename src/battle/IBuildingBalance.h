#pragma once
// A building's growth numbers for each side, from the balance curves and the upgrades.
// The Get forms may draw (a bot side's upgrade level is spread at random on every
// call); the Peek form answers what the next Get would give without drawing, for
// those who only look, such as the bots' planner: looking must never move the
// battle's random sequence.
#include "battle/PlayerType.h"

class IBuildingBalance {
 public:
  virtual ~IBuildingBalance() = default;
  virtual float GetPopulationRate(PlayerType) const = 0;
  virtual float GetBuildingPopulationLimit(PlayerType) const = 0;
  virtual float GetStartPopulation(PlayerType) const = 0;
  virtual float PeekPopulationRate(PlayerType player) const { return GetPopulationRate(player); }
};
