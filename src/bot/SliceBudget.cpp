#include "bot/SliceBudget.h"

#include <algorithm>
#include <cmath>

namespace Quarnel::Bot::V3 {

void SliceBudget::Took(double milliseconds) {
  if (!(milliseconds >= 0)) return;  // a clock that went back or NaN says nothing
  // Grow by doubling at most: a slice that read as no time may have been just under a
  // coarse clock's tick.
  if (milliseconds < TARGET_MS / 2) {
    _commands = std::min(MAX, _commands * 2);
  } else if (milliseconds > TARGET_MS * 2) {
    double scaled = std::floor(static_cast<double>(_commands) * TARGET_MS / milliseconds);
    _commands = std::max(1, static_cast<int>(scaled));
  }
}

}  // namespace Quarnel::Bot::V3
