#pragma once
// A number that grows with progress: a start value and steps in ascending level.
#include <vector>

#include "economy/GainBalance.h"

struct Balance {
  float Start = 0;
  std::vector<::GainBalance> GainBalance;
};
