#pragma once
// The arithmetic of one simulated step, in one place, so that every way the planner
// plays a command forward computes exactly the same numbers in the same order.
#include <algorithm>

#include "bot/BotPresetV3.h"
#include "bot/BuildingModel.h"
#include "bot/LevelQueries.h"
#include "bot/PlannerConstants.h"
#include "bot/SimulatedGroup.h"

namespace Quarnel::Bot::V3 {

class SimulationRules {
 public:
  struct Score {
    float DeltaForce = 0;
    float WeightedForce = 0;
    float DeltaBuildings = 0;
    float WeightedBuildings = 0;
    float Boost = 0;
    float Value = 0;
  };

  // What a send takes at once: everything above five, up to five.
  static float FirstWave(float population);
  // The source's next wave into the group, when it is due and the source can give it;
  // returns the wave, 0 for none.
  static float Release(SimulatedGroup& group, BuildingModel& source, float t);
  // Takes the arriving wave (up to five) off `amount` and returns it.
  static float TakeArrivingWave(float& amount) {
    float wave = Clamp(amount, 0, UNITS_PER_WAVE);
    amount = std::max(amount - wave, 0.f);
    return wave;
  }
  // A wave reaches `target` (whose id is `targetId`): it reinforces, reduces or captures.
  static void Arrive(BuildingModel& target, int targetId, PlayerType owner, float amount, float t,
                     const LevelQueries& queries);
  // Here, not out of line: every stepped building grows every step of every run.
  static void Grow(BuildingModel& b, float t, float step) {
    float blocked = std::max(BLOCK_POPULATION_SECONDS - (t - b.LastActionTimestamp), 0.f);
    float grown = std::max(step - blocked, 0.f);
    b.CurrentPopulation = std::min(b.CurrentPopulation + grown * b.SpawnRate, b.SpawnLimit);
  }
  // How much better the end is than the start; `targetReachTime` is -1 when never reached.
  static Score ScoreState(float startForces, int startBuildings, float endForces, int endBuildings,
                          float targetReachTime, float endTimestamp, const BotPresetV3& preset);

 private:
  static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
};

}  // namespace Quarnel::Bot::V3
