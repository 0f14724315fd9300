#include "economy/IntegerCurrencyDecorator.h"

#include <cmath>

namespace Quarnel::Currency {

bool IntegerCurrencyDecorator::TrySet(float newAmount, float& decoratedAmount) {
  switch (_roundMode) {
    case RoundMode::Round: decoratedAmount = RoundHalfToEven(newAmount); break;
    case RoundMode::ToLower: decoratedAmount = std::floor(newAmount); break;
    case RoundMode::ToUpper: decoratedAmount = std::ceil(newAmount); break;
    case RoundMode::Cut:
    default: decoratedAmount = CutToInt32(newAmount); break;  // unknown modes cut, too
  }
  return true;
}

// Written out rather than left to the floating-point rounding mode.
float IntegerCurrencyDecorator::RoundHalfToEven(float value) {
  float lower = std::floor(value);
  float fraction = value - lower;
  if (fraction < 0.5f) return lower;
  if (fraction > 0.5f) return lower + 1;
  return std::fmod(lower, 2.f) == 0 ? lower : lower + 1;
}

// Toward zero, as a conversion to a 32-bit integer would; beyond that range the
// conversion saturates instead of being undefined.
float IntegerCurrencyDecorator::CutToInt32(float value) {
  constexpr float INT32_LIMIT = 2147483648.f;
  if (std::isnan(value)) return value;
  if (value >= INT32_LIMIT) return INT32_LIMIT - 128;  // the largest float below 2^31
  if (value < -INT32_LIMIT) return -INT32_LIMIT;
  return static_cast<float>(static_cast<int32_t>(value));
}

}  // namespace Quarnel::Currency
