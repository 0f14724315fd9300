#pragma once
// What one command's run (a few sends to one target, against the reference run) did
// beyond the reference: the live groups it changed or touched, the buildings it stepped,
// the groups stepped at each step, what landed on its target, and how everything it owns
// ended. Two runs to the same target from different sources whose footprints do not meet
// run together exactly as apart, but for the buildings both step (CommandComposer).
#include <cstdint>
#include <vector>

#include "bot/BuildingModel.h"
#include "bot/LivePlan.h"

namespace Quarnel::Bot::V3 {

struct SendRun {
  // A group's place among a command's groups: a live group's index, or the live count
  // plus a send's source id (the sends of a composable command go in source order).
  struct Landing {
    int Key;
    int Building;
    PlayerType Owner;
    float Amount;
  };

  struct Stepped {
    int Entry;  // its pieces in the memo
    PlayerType Owner;
  };

  struct GroupEnd {
    int Key;
    PlayerType Owner;
    float Amount;
  };

  std::vector<int> Lives;      // sorted: live groups it changed or that touched what it stepped
  std::vector<int> Buildings;       // sorted: buildings it stepped, the target among them
  std::vector<int> BuildingsSince;  // by Buildings: the step it first stepped them
  std::vector<BuildingModel> BuildingEnds;  // by Buildings
  std::vector<GroupEnd> Ends;                // by key: its sends and its Lives
  std::vector<Stepped> SteppedGroups;        // those with pieces, step by step
  std::vector<int> SteppedFrom;              // per step, where its stepped groups start; one more at the end
  std::vector<Landing> Landings;             // waves landing on stepped buildings, step by step in list order
  std::vector<int> LandingsFrom;             // as SteppedFrom
  std::vector<Landing> OnTarget;             // those of its own groups on the target
  std::vector<int> OnTargetFrom;             // as SteppedFrom
  int ReachStep = LivePlan::NEVER;           // first step after which the target counts as reached

  size_t StepCount() const { return SteppedFrom.empty() ? 0 : SteppedFrom.size() - 1; }
};

}  // namespace Quarnel::Bot::V3
