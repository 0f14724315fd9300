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
#include "bot/RunArena.h"

namespace Quarnel::Bot::V3 {

struct SendRun {
  // Its lists live in `arena`, which must outlive it.
  explicit SendRun(RunArena& arena)
      : Lives(ArenaAllocator<int>(arena)), Buildings(ArenaAllocator<int>(arena)),
        BuildingsSince(ArenaAllocator<int>(arena)), BuildingEnds(ArenaAllocator<BuildingModel>(arena)),
        Ends(ArenaAllocator<GroupEnd>(arena)), SteppedGroups(ArenaAllocator<Stepped>(arena)),
        SteppedFrom(ArenaAllocator<int>(arena)), Landings(ArenaAllocator<Landing>(arena)),
        LandingsFrom(ArenaAllocator<int>(arena)), SourcesDrawn(ArenaAllocator<Drawn>(arena)),
        OnTarget(ArenaAllocator<Landing>(arena)), OnTargetFrom(ArenaAllocator<int>(arena)) {}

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

  // A source of the run: the step after which its send draws nothing more from it (it
  // is then only a building others may land on), and the source as it stood then.
  struct Drawn {
    int Building;
    int Step = LivePlan::NEVER;
    BuildingModel State;
  };

  ArenaVector<int> Lives;      // sorted: live groups it changed or that touched what it stepped
  ArenaVector<int> Buildings;       // sorted: buildings it stepped, the target among them
  ArenaVector<int> BuildingsSince;  // by Buildings: the step it first stepped them
  ArenaVector<BuildingModel> BuildingEnds;  // by Buildings
  ArenaVector<GroupEnd> Ends;                // by key: its sends and its Lives
  ArenaVector<Stepped> SteppedGroups;        // those with pieces, step by step
  ArenaVector<int> SteppedFrom;              // per step, where its stepped groups start; one more at the end
  ArenaVector<Landing> Landings;             // waves landing on stepped buildings, step by step in list order
  ArenaVector<int> LandingsFrom;             // as SteppedFrom
  ArenaVector<Drawn> SourcesDrawn;           // by building
  ArenaVector<Landing> OnTarget;             // those of its own groups on the target
  ArenaVector<int> OnTargetFrom;             // as SteppedFrom
  int ReachStep = LivePlan::NEVER;           // first step after which the target counts as reached

  size_t StepCount() const { return SteppedFrom.empty() ? 0 : SteppedFrom.size() - 1; }
};

}  // namespace Quarnel::Bot::V3
