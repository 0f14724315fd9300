#pragma once
#include "battle/PlayerType.h"
class IBuildingBalance { public: virtual ~IBuildingBalance() = default;
  virtual float GetPopulationRate(PlayerType) const = 0;
  virtual float GetBuildingPopulationLimit(PlayerType) const = 0;
  virtual float GetStartPopulation(PlayerType) const = 0; };
