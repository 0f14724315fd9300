/*
 * Rounds each amount in a currency's chain to a whole number by the chosen mode and never refuses
 * a change.
 */
#pragma once
// Keeps a balance whole.
#include <cstdint>

#include "economy/CurrencyDecorator.h"

namespace Quarnel::Currency {

// For 2.7 the modes give 3, 2, 2 and 3 in this order; for -2.7 they give -3, -2, -3 and -2.
enum class RoundMode : int32_t { Round = 0, Cut = 1, ToLower = 2, ToUpper = 3 };

class IntegerCurrencyDecorator : public CurrencyDecorator {
 public:
  IntegerCurrencyDecorator() = default;
  explicit IntegerCurrencyDecorator(RoundMode roundMode) : _roundMode(roundMode) {}

  bool TrySet(float newAmount, float& decoratedAmount) override;

  RoundMode GetRoundMode() const { return _roundMode; }

 private:
  static float RoundHalfToEven(float value);
  static float CutToInt32(float value);

  RoundMode _roundMode = RoundMode::Round;
};

}  // namespace Quarnel::Currency
