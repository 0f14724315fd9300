#pragma once
// A seedable stream of random numbers. Each scene keeps two: the simulation's, from
// which every draw that changes play comes (so a seed reproduces a match), and the
// cosmetic one for effects (so a new particle never changes a match).
#include <cstdint>
#include <random>
#include <string>

namespace engine {

class Random {
 public:
  static constexpr uint64_t DEFAULT_SEED = 0x7a27u;

  explicit Random(uint64_t seed = DEFAULT_SEED) : _generator(seed) {}

  void InitState(uint64_t seed) { _generator.seed(seed); }
  // Uniform int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive], both ends included.
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1], both ends included.
  float Value();
  // The whole state as text, and back (false: not a state of this generator; unchanged).
  std::string State() const;
  bool SetState(const std::string& state);
  // A well-spread seed from several numbers, for streams of their own (splitmix64).
  static uint64_t MixSeed(uint64_t a, uint64_t b, uint64_t c = 0);
  // Same state: the same numbers come next. A copy draws ahead without moving this one.
  bool operator==(const Random& other) const { return _generator == other._generator; }

 private:
  std::mt19937_64 _generator;
};

}  // namespace engine
