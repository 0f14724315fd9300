#pragma once

// One step of a balance curve, from `Level` on. For an integral curve `Value` is a
// gain per level; for a stairs curve it is the value held.
struct GainBalance {
  int Level = 0;
  float Value = 0;
};
