/*
 * Claims the world's single manager place, then loads the currencies it was given and indexes them
 * by id. A manager that finds the place taken returns before Register, so its lookups find
 * nothing. The map and the ordered list hold plain pointers into _currenciesObjects, so they are
 * valid only while this manager lives.
 */
#include "economy/CurrencyManager.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace Quarnel::Currency {
namespace {
constexpr const char* SOURCE = "CurrencyManager";

struct AcceptedManager {
  engine::Ref<CurrencyManager> manager;
};
}

CurrencyManager::CurrencyManager(engine::Scene& world, engine::Prefs& prefs,
                                 std::vector<std::unique_ptr<Currency>> currenciesObjects, bool keepAcrossSceneLoads)
    : _keepAcrossSceneLoads(keepAcrossSceneLoads), _currenciesObjects(std::move(currenciesObjects)) {
  // Taken by reference, so that the assignment below fills the place kept in the world and not a
  // local copy.
  auto& accepted = world.Local<AcceptedManager>().manager;
  if (accepted) {
    engine::Log::Warning(SOURCE, "Instance already exist! This one will be destroyed");
    return;
  }
  // Claimed before the check for an empty list: a manager without currencies still counts as
  // accepted and keeps others out.
  accepted = engine::Ref<CurrencyManager>(*this);
  _isAccepted = true;
  if (_currenciesObjects.empty()) {
    engine::Log::Error(SOURCE, "No one currency is defined");
    return;
  }
  Register(prefs);
}

void CurrencyManager::Register(engine::Prefs& prefs) {
  for (auto& currency : _currenciesObjects) {
    // Tested before Load, because a repeated id shares the first one's preferences key, such as
    // "Currency_gold", and loading it could overwrite that amount. A skipped currency stays owned
    // but cannot be looked up.
    if (!currency || !CanRegister(*currency)) continue;
    currency->Load(prefs);
    _currencies.emplace(currency->Type(), currency.get());
    _registrationOrder.push_back(currency.get());
  }
}

bool CurrencyManager::CanRegister(const Currency& currency) const {
  if (currency.Type().empty()) {
    engine::Log::Warning(SOURCE, fmt::format("Currency type is defined as {} ", "Empty") +
                                     "It's not allowed. Are you forget change it?");
    return false;
  }
  // Sees only currencies registered earlier in the list, which is why the first of a repeated id
  // wins.
  if (_currencies.count(currency.Type())) {
    engine::Log::Warning(SOURCE, fmt::format("Multiply instances of '{}'. Just pass this one", currency.Type()));
    return false;
  }
  return true;
}

Currency* CurrencyManager::GetCurrency(const std::string& type) const {
  auto it = _currencies.find(type);
  if (it != _currencies.end()) return it->second;
  engine::Log::Error(SOURCE, fmt::format("Currency of type '{}' not found.", type));
  return nullptr;
}

std::vector<Currency*> CurrencyManager::GetAvailableCurrencies() const { return _registrationOrder; }

}  // namespace Quarnel::Currency
