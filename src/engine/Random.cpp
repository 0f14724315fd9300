/*
 * Draws numbers from a 64-bit Mersenne Twister, saves and restores its state as text, and mixes
 * seeds.
 */
#include "engine/Random.h"

#include <sstream>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits before subtracting, because INT_MIN to INT_MAX spans 4294967295, more than
  // an int holds.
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

std::string Random::State() const {
  std::ostringstream out;
  out << _generator;
  return out.str();
}

bool Random::SetState(const std::string& state) {
  std::istringstream in(state);
  std::mt19937_64 read;
  // Parses into a separate generator, so bad or trailing text leaves the current stream untouched.
  if (!(in >> read) || !(in >> std::ws).eof()) return false;
  _generator = read;
  return true;
}

namespace {

uint64_t SplitMix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace

// Nested rather than combined in one XOR, so the order of the arguments counts.
uint64_t Random::MixSeed(uint64_t a, uint64_t b, uint64_t c) { return SplitMix(SplitMix(SplitMix(a) ^ b) ^ c); }

}  // namespace engine
