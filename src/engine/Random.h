#pragma once
// The one seedable generator of the game: every random draw goes through it,
// so a seed reproduces a run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Uniform int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1], both ends included.
  static float Value();
  static std::mt19937_64& Generator();
};

}  // namespace engine
