#pragma once
// Random choices, all drawn from the engine's one seedable generator.
#include <vector>

#include "engine/Random.h"

namespace Quarnel::Extensions {

class RandomExtensions {
 public:
  // A uniformly chosen element; the type's empty value when there is none.
  template <typename T>
  static T RandomElement(const std::vector<T>& collection) {
    if (collection.empty()) return T{};
    return collection[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(collection.size())))];
  }

  // An index chosen with probability proportional to its weight; 0 when nothing is reached
  // (all weights zero, or none at all).
  static int IndexByWeight(const std::vector<float>& weights);
};

}  // namespace Quarnel::Extensions
