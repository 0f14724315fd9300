#include "engine/Random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(_generator() % span));
}

float Random::Value() {
  // 24 bits of mantissa over [0, 2^24], so both 0 and 1 can come out.
  constexpr uint64_t steps = 1u << 24;
  return static_cast<float>(_generator() % (steps + 1)) / static_cast<float>(steps);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
