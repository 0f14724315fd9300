#pragma once
// Numbers the planner's simulation shares with the live battle. The population values
// must stay equal to Population's BLOCK_POPULATION_SECONDS and SPAWN_AMOUNT_ON_OCCUPATION.

namespace Quarnel::Bot::V3 {

// Fighters moved at once: a wave released, a wave arriving, the first wave of a send.
constexpr float UNITS_PER_WAVE = 5;
// Growth pauses this long after population leaves or arrives.
constexpr float BLOCK_POPULATION_SECONDS = 0.5f;
// Population a captured building starts with.
constexpr int SPAWN_AMOUNT_ON_OCCUPATION = 0;
// A send to a neutral building is worth this much more.
constexpr float NEUTRAL_TARGET_FACTOR = 2;

}  // namespace Quarnel::Bot::V3
