#pragma once
// A command's simulated score, by its index in the calculation's command list.

namespace Quarnel::Bot::V3 {

struct CommandScore {
  int Index = 0;
  float Score = 0;
  bool operator==(const CommandScore&) const = default;
};

}  // namespace Quarnel::Bot::V3
