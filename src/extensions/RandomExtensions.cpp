#include "extensions/RandomExtensions.h"

namespace Quarnel::Extensions {

int RandomExtensions::IndexByWeight(const std::vector<float>& weights, engine::Random& random) {
  float sum = 0.f;
  for (float weight : weights) sum += weight;
  // Both ends included, so a zero total still picks the first index.
  float target = random.Range(0.f, sum);
  float runningTotal = 0.f;
  for (size_t i = 0; i < weights.size(); ++i) {
    runningTotal += weights[i];
    if (runningTotal >= target) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace Quarnel::Extensions
