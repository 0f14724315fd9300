#pragma once
// The arithmetic of one simulated step, in one place, so that every way the planner
// plays a command forward computes exactly the same numbers in the same order.
#include "bot/BotPresetV3.h"
#include "bot/BuildingModel.h"
#include "bot/LevelQueries.h"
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
  static float TakeArrivingWave(float& amount);
  // A wave reaches `target` (whose id is `targetId`): it reinforces, reduces or captures.
  static void Arrive(BuildingModel& target, int targetId, PlayerType owner, float amount, float t,
                     const LevelQueries& queries);
  static void Grow(BuildingModel& building, float t, float step);
  // How much better the end is than the start; `targetReachTime` is -1 when never reached.
  static Score ScoreState(float startForces, int startBuildings, float endForces, int endBuildings,
                          float targetReachTime, float endTimestamp, const BotPresetV3& preset);

 private:
  static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
};

}  // namespace Quarnel::Bot::V3
