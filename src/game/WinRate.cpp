/*
 * Turns wins out of matches into a rate with bounds: 50 of 100 gives about 0.404 to 0.596, and no
 * matches give rate 0 with the full range.
 */
#include "game/WinRate.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Z95 = 1.959963984540054;
}

WinRate WinRate::Of(int wins, int matches) {
  if (matches <= 0) return {0, 0, 1};
  double n = matches;
  double p = std::clamp(wins / n, 0.0, 1.0);
  double z2 = Z95 * Z95;
  double denominator = 1 + z2 / n;
  double centre = (p + z2 / (2 * n)) / denominator;
  double half = Z95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / denominator;
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}
