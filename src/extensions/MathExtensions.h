#pragma once
#include "extensions/CombinationsRange.h"

namespace Quarnel::Extensions {

class MathExtensions {
 public:
  // Maps value from [fromMin, fromMax] onto [toMin, toMax] in single precision, without
  // clamping: Remap(15, 0, 10, 0, 1) is 1.5.
  static float Remap(float value, float fromMin, float fromMax, float toMin, float toMax);

  // The k-element subsets of {0, ..., length - 1}; nothing is computed until iterated.
  static CombinationsRange Combinations(int selectAmount, int length) { return {selectAmount, length}; }
};

}  // namespace Quarnel::Extensions
