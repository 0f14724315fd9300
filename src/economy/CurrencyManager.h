#pragma once
// Registers the currency assets, loads their stored amounts and hands them out by id.
// Only one manager is accepted at a time; a second one stays empty.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/Currency.h"
#include "engine/Prefs.h"
#include "engine/Ref.h"

namespace Quarnel::Currency {

// An engine Object so screens can be handed it by the container.
class CurrencyManager : public engine::Object {
 public:
  CurrencyManager(engine::Prefs& prefs, std::vector<std::unique_ptr<Currency>> currenciesObjects,
                  bool keepAcrossSceneLoads = false);
  ~CurrencyManager();
  CurrencyManager(const CurrencyManager&) = delete;
  CurrencyManager& operator=(const CurrencyManager&) = delete;

  // None (and an error line) when no currency has exactly that id.
  Currency* GetCurrency(const std::string& type) const;
  // The registered currencies, in registration order.
  std::vector<Currency*> GetAvailableCurrencies() const;

  bool IsAccepted() const { return _instance == this; }
  bool KeepAcrossSceneLoads() const { return _keepAcrossSceneLoads; }

 private:
  void Register(engine::Prefs& prefs);
  bool CanRegister(const Currency& currency) const;

  static inline CurrencyManager* _instance = nullptr;  // the accepted manager

  bool _keepAcrossSceneLoads = false;
  std::vector<std::unique_ptr<Currency>> _currenciesObjects;
  std::vector<Currency*> _registrationOrder;
  std::unordered_map<std::string, Currency*> _currencies;
};

}  // namespace Quarnel::Currency
