#pragma once
// The human side's three upgrades.
#include <cstdint>

enum class UpgradeType : int32_t {
  Start = 0,    // start population
  Spawn = 1,    // spawn rate
  Offline = 2,  // offline earning
};
