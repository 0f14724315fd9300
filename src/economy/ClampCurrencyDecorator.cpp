/*
 * Limits a proposed amount to the configured range; with the default limits 130 becomes 100 and -5
 * becomes 0.
 */
#include "economy/ClampCurrencyDecorator.h"

#include <limits>

namespace Quarnel::Currency {

ClampCurrencyDecorator::ClampCurrencyDecorator(Settings settings)
    : _useUpLimit(settings.UseUpLimit),
      _upLimit(settings.UpLimit),
      _useDownLimit(settings.UseDownLimit),
      _downLimit(settings.DownLimit) {}

bool ClampCurrencyDecorator::TrySet(float newAmount, float& decoratedAmount) {
  // A limit that is off becomes the extreme finite float; lowest() is used because min() is the
  // smallest positive normal value.
  float lower = _useDownLimit ? _downLimit : std::numeric_limits<float>::lowest();
  float upper = _useUpLimit ? _upLimit : std::numeric_limits<float>::max();
  // The floor is tested first, so crossed limits settle on the floor.
  if (newAmount < lower) decoratedAmount = lower;
  else if (newAmount > upper) decoratedAmount = upper;
  else decoratedAmount = newAmount;
  // An amount out of range is adjusted, never refused.
  return true;
}

}  // namespace Quarnel::Currency
