#pragma once

#include <cstdint>
#include <cstring>

namespace engine {

// A float's bits, to compare values exactly (-0 apart from 0, NaN equal to itself).
// memcpy rather than std::bit_cast: the browser build's libc++ 13 lacks it.
inline uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

}  // namespace engine
