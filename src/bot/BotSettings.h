#pragma once
// Scene-wide switches of the bots, bound in the Container.
//
// Deterministic: every planner task is finished when the bot first polls it (the poll
// waits for it), so a decision always lands in the frame after its snapshot and a seeded
// bot match repeats exactly whatever the worker threads do: every headless run. Off (the
// window, where real time passes while the planner thinks), the bot only asks whether
// the task is done and the battle never waits for the planner.
#include <cstdint>

#include "engine/Ref.h"

namespace Quarnel::Bot::V3 {

class BotSettings : public engine::Object {
 public:
  bool Deterministic() const { return _deterministic; }
  void SetDeterministic(bool value) { _deterministic = value; }
  // Where the bots' own random streams start (mixed with each bot's side).
  uint64_t Seed() const { return _seed; }
  void SetSeed(uint64_t seed) { _seed = seed; }

 private:
  bool _deterministic = false;
  uint64_t _seed = 1;
};

}  // namespace Quarnel::Bot::V3
