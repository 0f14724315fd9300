/*
 * Advances one battle by single waves and rates the result. A send starts with FirstWave, then
 * Release moves further waves from the source into the group as they fall due, and Arrive applies
 * a wave to the building it reaches. The functions keep no state of their own: they change the
 * records passed in, so the order of the calls decides the outcome.
 */
#include "bot/SimulationRules.h"

#include <algorithm>
#include <cmath>

#include "bot/PlannerConstants.h"
#include "bot/State.h"
#include "extensions/MathExtensions.h"

namespace Quarnel::Bot::V3 {

// A population of 8 sends 3 and one of 12 sends 5; at 5 or below nothing leaves.
float SimulationRules::FirstWave(float population) {
  return std::min(std::max(population - UNITS_PER_WAVE, 0.f), UNITS_PER_WAVE);
}

float SimulationRules::Release(SimulatedGroup& group, BuildingModel& source, float t) {
  // The negated tests also turn away NaN values.
  if (!(group.TargetAmount > 0) || !(t - group.LastBurstTimestamp >= group.BurstDelay)) return 0;
  if (source.Owner != group.Owner || !(source.CurrentPopulation > 0)) return 0;
  float available = std::min(source.CurrentPopulation, group.TargetAmount);
  float wave = Clamp(available, 0, UNITS_PER_WAVE);
  source.CurrentPopulation -= wave;
  source.LastActionTimestamp = t;
  group.Amount += wave;
  // What remains is capped by what the source held now, so later growth does not enlarge the send:
  // 20 wanted from a population of 7 gives 5 now and leaves 2, not 15.
  group.TargetAmount = available - wave;
  group.LastBurstTimestamp = t;
  return wave;
}

void SimulationRules::Arrive(BuildingModel& target, int targetId, PlayerType owner, float amount, float t,
                             const LevelQueries& queries) {
  if (target.Owner == owner) {
    target.CurrentPopulation += amount;
  } else if (target.CurrentPopulation >= amount) {
    // An exact tie lands here: the building drops to 0 but keeps its owner.
    target.CurrentPopulation -= amount;
  } else {
    StateInfo captured = queries.AttackedStateInfo(targetId, owner);
    target.Owner = owner;
    target.SpawnRate = captured.SpawnRate;
    target.SpawnLimit = captured.SpawnLimit;
    // A captured building stops shooting, whatever it was before.
    target.AttackRate = 0;
    target.AttackRadius = 0;
    target.CurrentPopulation = amount - target.CurrentPopulation + static_cast<float>(SPAWN_AMOUNT_ON_OCCUPATION);
  }
  target.LastActionTimestamp = t;
}

SimulationRules::Score SimulationRules::ScoreState(float startForces, int startBuildings, float endForces,
                                                   int endBuildings, float targetReachTime, float endTimestamp,
                                                   const BotPresetV3& preset) {
  Score s;
  // A zero start divides by 1, so the change counts as it is.
  s.DeltaForce = (endForces - startForces) / (startForces != 0 ? startForces : 1);
  s.DeltaBuildings =
      static_cast<float>(endBuildings - startBuildings) / static_cast<float>(startBuildings != 0 ? startBuildings : 1);
  s.WeightedForce = s.DeltaForce * preset.ForcesBalanceFactor();
  s.WeightedBuildings = s.DeltaBuildings * preset.BuildingsBalanceFactor();
  s.Value = s.WeightedForce + s.WeightedBuildings;
  if (targetReachTime != State::NOT_DEFINED) {
    s.Boost = 1 - Extensions::MathExtensions::Remap(targetReachTime, 0, endTimestamp, 0, 1);
    // The absolute value makes an early reach raise a negative score too: -0.2 with boost 0.5 and
    // factor 1 becomes -0.1.
    s.Value += s.Boost * std::fabs(s.Value) * preset.TargetReachedTimeBoost();
  }
  return s;
}

}  // namespace Quarnel::Bot::V3
