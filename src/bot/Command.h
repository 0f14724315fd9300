#pragma once
// A candidate order of the planner: send from Objects to Subject, or wait.
#include <vector>

#include "bot/BuildingModel.h"
#include "bot/DecisionType.h"

namespace Quarnel::Bot::V3 {

struct Command {
  BuildingModel Subject;  // the target of a Move; all zero for Wait
  DecisionType Type = DecisionType::Wait;
  std::vector<BuildingModel> Objects;  // the sources of a Move, in sending order

  bool operator==(const Command&) const = default;
};

}  // namespace Quarnel::Bot::V3
