#pragma once
// Registers the currency assets, loads their stored amounts and hands them out by id.
// Only one manager is accepted at a time in a world; a second one there stays empty.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/Currency.h"
#include "engine/Prefs.h"
#include "engine/Ref.h"

namespace engine {
class Scene;
}

namespace Quarnel::Currency {

// An engine Object so screens can be handed it by the container.
class CurrencyManager : public engine::Object {
 public:
  // `world` keeps the accepted manager; a manager that goes frees the place by itself.
  CurrencyManager(engine::Scene& world, engine::Prefs& prefs, std::vector<std::unique_ptr<Currency>> currenciesObjects,
                  bool keepAcrossSceneLoads = false);

  // None (and an error line) when no currency has exactly that id.
  Currency* GetCurrency(const std::string& type) const;
  // The registered currencies, in registration order.
  std::vector<Currency*> GetAvailableCurrencies() const;

  bool IsAccepted() const { return _isAccepted; }
  bool KeepAcrossSceneLoads() const { return _keepAcrossSceneLoads; }

 private:
  void Register(engine::Prefs& prefs);
  bool CanRegister(const Currency& currency) const;

  bool _isAccepted = false;
  bool _keepAcrossSceneLoads = false;
  std::vector<std::unique_ptr<Currency>> _currenciesObjects;
  std::vector<Currency*> _registrationOrder;
  std::unordered_map<std::string, Currency*> _currencies;
};

}  // namespace Quarnel::Currency
