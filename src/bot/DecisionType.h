#pragma once
// What a bot decided to do. The planner produces only Wait and Move.
#include <cstdint>

namespace Quarnel::Bot::V3 {

enum class DecisionType : int32_t {
  Upgrade = 0,
  MakeTower = 1,
  MakeBuilding = 2,
  Wait = 3,
  Move = 4,
};

}  // namespace Quarnel::Bot::V3
