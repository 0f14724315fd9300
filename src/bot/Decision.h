#pragma once
// A bot's decision. Buildings are named by their index in the bot's building array (the
// array the planner was set up with, which is also every model's Id); the bot maps them
// back to its live buildings when it carries the decision out.
#include <vector>

#include "bot/DecisionType.h"

namespace Quarnel::Bot::V3 {

struct Decision {
  static constexpr int NO_BUILDING = -1;

  int Subject = NO_BUILDING;  // the target of a Move
  DecisionType Type = DecisionType::Wait;
  std::vector<int> Objects;  // the sources of a Move, in sending order

  bool operator==(const Decision&) const = default;
};

}  // namespace Quarnel::Bot::V3
