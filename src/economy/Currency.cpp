/*
 * Changes a balance along one path: Earn, Spend and Load all end in Set, which runs the
 * decorators, stores the result, raises the events and saves. Load has to come before other use,
 * because it attaches the store and the decorators' currency; until then changes stay in memory.
 */
#include "economy/Currency.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Math.h"

namespace Quarnel::Currency {

Currency::Currency(std::string type, float defaultAmount, std::vector<std::unique_ptr<CurrencyDecorator>> decorators,
                   bool isEnablePrefsStore)
    : _type(std::move(type)),
      _defaultAmount(defaultAmount),
      _decorators(std::move(decorators)),
      _isEnablePrefsStore(isEnablePrefsStore) {}

void Currency::Earn(float amount) {
  // A NaN passes this test, as comparisons with it are false; Decorate stops it later.
  if (amount < 0) {
    Warn("Trying to earn negative amount");
    return;
  }
  Set(Amount() + amount);
}

void Currency::Spend(float amount) {
  if (amount < 0) {
    Warn("Trying to spend negative amount");
    return;
  }
  Set(Amount() - amount);
}

void Currency::Set(float newAmount) {
  float value = newAmount;
  if (!Decorate(newAmount, value)) return;
  // The decorated value is compared, not the requested one. If the chain turns 110 back into a
  // balance of 100, there is no event and no write.
  if (engine::mathf::Approximately(value, _currentAmount)) return;
  float old = _currentAmount;
  // Stored before the events, so listeners that ask Amount() see the new balance. Going from 100
  // to 70 sends 30 to Spent and 30 to Updated; going back sends 30 to Earned and -30 to Updated.
  _currentAmount = value;
  if (old > value) Spent.Invoke(old - value);
  else if (old < value) Earned.Invoke(value - old);
  Updated.Invoke(old - value);
  // Saves the member, not the local value: if a listener has called Set again, the later balance
  // is the one that stays stored.
  SaveAmount(_currentAmount);
}

// Runs the chain; false when a link refuses or the amount is not a usable number,
// since a NaN or an infinity would be stored and never leave the balance again.
bool Currency::Decorate(float newAmount, float& value) {
  if (!std::isfinite(newAmount)) {
    Warn(fmt::format("Trying to set non-finite amount {}", newAmount));
    return false;
  }
  value = newAmount;
  // Each link receives what the link before it produced, and the first refusal ends the chain with
  // the balance untouched.
  for (auto& decorator : _decorators)
    if (!decorator->TrySet(value, value)) return false;
  if (!std::isfinite(value)) {
    Warn(fmt::format("Decorators produced non-finite amount {}", value));
    return false;
  }
  return true;
}

void Currency::Load(engine::Prefs& prefs) {
  _prefs = engine::Ref<engine::Prefs>(prefs);
  // Attached before Set, because the restored amount runs through the chain too and a link may ask
  // for its currency.
  for (auto& decorator : _decorators) decorator->Initialize(*this);
  Set(LoadAmount());
}

float Currency::LoadAmount() const {
  if (!_isEnablePrefsStore || !_prefs) return _defaultAmount;
  auto stored = _prefs->Get(PrefsKey());
  if (!stored) return _defaultAmount;
  // A non-finite float falls through to the warning and the default; a stored int is accepted and
  // converted.
  if (auto* f = std::get_if<float>(&*stored); f && std::isfinite(*f)) return *f;
  if (auto* i = std::get_if<int>(&*stored)) return static_cast<float>(*i);
  Warn(fmt::format("Stored amount under '{}' is not a number, using the default", PrefsKey()));
  return _defaultAmount;
}

void Currency::SaveAmount(float amount) const {
  if (!_isEnablePrefsStore || !_prefs) return;
  _prefs->SetFloat(PrefsKey(), amount);
}

void Currency::Warn(const std::string& message) const {
  engine::Log::Warning("Currency", fmt::format("Currency '{}' log warning: {}", _type, message));
}

// Shortest text that reads back to the same float, with the exponent written as
// "1E+10" rather than "1e+10".
std::string Currency::ToString() const {
  std::string text = fmt::format("{}", _currentAmount);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

}  // namespace Quarnel::Currency
