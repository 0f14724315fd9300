#pragma once
// What the groups already on the way do, prepared once per calculation.
//
// A live group that draws nothing more from its source, in a battle without towers and
// without contact between groups, walks and arrives the same whatever the command: its
// arrivals can be listed step by step in advance ("fixed" groups). Only the other
// groups ("dynamic") are stepped with every command. A building that no dynamic group
// and no command runs from or to ends every command in the same state, BuildingsAtEnd.
#include <climits>
#include <cstdint>
#include <vector>

#include "bot/BuildingModel.h"
#include "bot/SimulatedGroup.h"

namespace Quarnel::Bot::V3 {

struct LivePlan {
  static constexpr int NEVER = INT_MAX;

  struct Arrival {
    int Index;  // the group's place in the list
    int Target;
    PlayerType Owner;
    float Amount;
  };

  struct FixedGroup {
    int Index;
    PlayerType Owner;
    int Source;
    int Target;
    float CreationTimestamp;
    float EndAmount;
    int ReachStep;  // first step after which it stands at its end
  };

  std::vector<BuildingModel> BuildingsAtEnd;
  std::vector<SimulatedGroup> Dynamic;
  std::vector<int> DynamicBuildings;  // ids the dynamic groups run from or to, each once
  std::vector<std::vector<Arrival>> Arrivals;  // per step, in list order
  std::vector<FixedGroup> Fixed;               // in list order
};

}  // namespace Quarnel::Bot::V3
