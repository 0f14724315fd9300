#pragma once
// One link of a currency's chain: every new amount passes the chain in order, and
// any link may reshape it or refuse the change.

namespace Quarnel::Currency {

class Currency;

class CurrencyDecorator {
 public:
  virtual ~CurrencyDecorator() = default;

  void Initialize(Currency& currency) { _baseCurrency = &currency; }
  // Passes the amount through unchanged; derived links reshape it, or return false
  // to cancel the whole change.
  virtual bool TrySet(float newAmount, float& decoratedAmount);

 protected:
  Currency* BaseCurrency() const { return _baseCurrency; }

 private:
  Currency* _baseCurrency = nullptr;  // the currency served; owned by the manager
};

}  // namespace Quarnel::Currency
