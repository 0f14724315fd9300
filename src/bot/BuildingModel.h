#pragma once
// One building as the planner sees it: a plain value, copied freely.
// The snapshot fills one per building of the bot's building array, in array order.
#include "battle/PlayerType.h"
#include "engine/Math.h"

namespace Quarnel::Bot::V3 {

struct BuildingModel {
  PlayerType Owner = PlayerType::Neutral;  // the building's current owner
  float SpawnRate = 0;                     // CurrentStateInfo.SpawnRate: population per unblocked second
  float AttackRate = 0;     // fighters removed per second per hostile segment in range; the snapshot sets 0
  float AttackRadius = 0;   // range of that fire; the snapshot sets 0
  int Id = 0;               // index in the bot's building array, and in the state's building list
  float CurrentPopulation = 0;
  float SpawnLimit = 0;             // CurrentStateInfo.SpawnLimit: growth stops here
  float FighterSpeed = 0;           // speed value of the building's fighter template
  engine::Vec3 Position;            // world position
  float LastActionTimestamp = 0;    // LastBlockTimestamp - game clock: 0 now, negative in the past
  float BurstDelay = 0;             // the spawner's pause between waves
  float BurstWidth = 0;             // the path holder's path width

  bool operator==(const BuildingModel&) const = default;
};

}  // namespace Quarnel::Bot::V3
