#pragma once
// The battle played once with no command: what every live group and every building
// does step by step when nothing new joins in. A command's run compares its groups
// with it and takes over whatever still stands exactly where the reference had it:
// a building no new fighter reached ends as here, a live group nothing new touched
// loses what it lost here.
#include <cstdint>
#include <vector>

#include "bot/BuildingModel.h"
#include "bot/LivePlan.h"
#include "bot/PieceMemo.h"
#include "bot/SimulatedGroup.h"

namespace Quarnel::Bot::V3 {

struct ReferenceRun {
  // A touch of a live group's piece `Mine` with another live group.
  struct LiveTouch {
    int Partner;
    int Mine;
  };

  struct Step {
    std::vector<BuildingModel> Buildings;  // at the start of the step
    std::vector<SimulatedGroup> Groups;    // live groups at the start of the step
    std::vector<SimulatedGroup> Moved;     // live groups after tower losses and the move
    std::vector<float> Start;              // live amounts at the start of the step
    std::vector<float> AfterTowers;        // after tower losses: what contact cuts
    std::vector<int> Entry;                // the pieces cut from that (PieceMemo), -1 without contact
    std::vector<float> Contacted;          // after contact
    std::vector<std::vector<LiveTouch>> Touches;  // per live group, by partner
    std::vector<float> BeforeArrival;      // after contact and release
    std::vector<LivePlan::Arrival> Arrivals;  // live groups' waves landing, in list order
  };

  std::vector<PlayerType> Owners;  // per live group
  std::vector<uint8_t> IsFollowed;  // a live group that draws nothing more can be followed
  std::vector<Step> Steps;          // one per scheduled step, once played
  std::vector<BuildingModel> End;   // every building after the last step
  std::vector<float> EndAmounts;    // live amounts after the last step
  std::vector<int> ReachStep;       // per live group: first step after which it stands at its end

  bool Has(size_t step) const { return step < Steps.size(); }
  size_t LiveCount() const { return Owners.size(); }
};

}  // namespace Quarnel::Bot::V3
