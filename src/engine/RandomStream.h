#pragma once
// A seeded random sequence of its own, with the same draws as engine::Random. For
// whoever must not share a sequence with the rest of the game: a bot's choices come
// from its own stream, so a match played back without its bots draws the same
// numbers everywhere else.
#include <cstdint>
#include <random>

namespace engine {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0x7a27u) : _generator(seed) {}
  void Seed(uint64_t seed) { _generator.seed(seed); }

  // Uniform int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive], both ends included.
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1], both ends included.
  float Value();

  // A well-spread seed from several numbers (splitmix64 over their mix).
  static uint64_t MixSeed(uint64_t a, uint64_t b, uint64_t c = 0);

  bool operator==(const RandomStream&) const = default;

 private:
  std::mt19937_64 _generator;
};

}  // namespace engine
