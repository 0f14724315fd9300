#pragma once
// Keeps a balance between a floor and a ceiling, each of which may be switched off.
#include "economy/CurrencyDecorator.h"

namespace Quarnel::Currency {

class ClampCurrencyDecorator : public CurrencyDecorator {
 public:
  struct Settings {
    bool UseUpLimit = true;
    float UpLimit = 100;
    bool UseDownLimit = true;
    float DownLimit = 0;
  };

  ClampCurrencyDecorator() = default;
  explicit ClampCurrencyDecorator(Settings settings);

  bool TrySet(float newAmount, float& decoratedAmount) override;

 private:
  bool _useUpLimit = true;
  float _upLimit = 100;
  bool _useDownLimit = true;
  float _downLimit = 0;
};

}  // namespace Quarnel::Currency
