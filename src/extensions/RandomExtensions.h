#pragma once
// Random choices, drawn from the stream the caller names (the scene's simulation
// stream for anything that changes play).
#include <vector>

#include "engine/Random.h"

namespace Quarnel::Extensions {

class RandomExtensions {
 public:
  // A uniformly chosen element; the type's empty value when there is none.
  template <typename T>
  static T RandomElement(const std::vector<T>& collection, engine::Random& random) {
    if (collection.empty()) return T{};
    return collection[static_cast<size_t>(random.Range(0, static_cast<int>(collection.size())))];
  }

  // An index chosen with probability proportional to its weight; 0 when nothing is reached
  // (all weights zero, or none at all).
  static int IndexByWeight(const std::vector<float>& weights, engine::Random& random);
};

}  // namespace Quarnel::Extensions
