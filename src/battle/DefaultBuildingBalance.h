#pragma once
// The building balance until the economy is wired: every side grows alike.
#include "battle/IBuildingBalance.h"

class DefaultBuildingBalance : public IBuildingBalance {
 public:
  static constexpr float POPULATION_RATE = 1.5f;  // units per second
  static constexpr float POPULATION_LIMIT = 60.f;
  static constexpr float START_POPULATION = 0.f;

  float GetPopulationRate(PlayerType) const override { return POPULATION_RATE; }
  float GetBuildingPopulationLimit(PlayerType) const override { return POPULATION_LIMIT; }
  float GetStartPopulation(PlayerType) const override { return START_POPULATION; }
};
