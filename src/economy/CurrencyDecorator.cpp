/*
 * Supplies the neutral link, which neither alters nor refuses an amount.
 */
#include "economy/CurrencyDecorator.h"

namespace Quarnel::Currency {

bool CurrencyDecorator::TrySet(float newAmount, float& decoratedAmount) {
  decoratedAmount = newAmount;
  return true;
}

}  // namespace Quarnel::Currency
