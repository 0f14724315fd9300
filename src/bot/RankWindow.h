#pragma once
// A window of ranks after sorting by score: X inclusive, Y exclusive.

namespace Quarnel::Bot::V3 {

struct RankWindow {
  int X = 0;
  int Y = 0;
  bool operator==(const RankWindow&) const = default;
};

}  // namespace Quarnel::Bot::V3
