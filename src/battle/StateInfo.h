#pragma once

// A building's growth for one owner.
struct StateInfo {
  float SpawnRate = 0;   // population units gained per second
  float SpawnLimit = 0;  // population cap
  bool operator==(const StateInfo&) const = default;
};
