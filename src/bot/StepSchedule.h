#pragma once
// The clock of one scored command: the state time after each step and the elapsed time
// at the start of each step, both advanced by repeated addition as the score loop does.
#include <vector>

namespace Quarnel::Bot::V3 {

struct StepSchedule {
  float Step = 0;
  std::vector<float> Times;    // state time after step s
  std::vector<float> Elapsed;  // elapsed time at the start of step s
  float EndTimestamp = 0;

  int Count() const { return static_cast<int>(Times.size()); }
};

}  // namespace Quarnel::Bot::V3
