#pragma once
// A named balance that survives restarts. Every change passes the decorator chain,
// is announced and is written to the preferences store at once.
#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyDecorator.h"
#include "engine/Event.h"
#include "engine/Prefs.h"
#include "engine/Ref.h"

namespace Quarnel::Currency {

class Currency {
 public:
  static constexpr const char* PREFIX = "Currency_";

  Currency(std::string type, float defaultAmount, std::vector<std::unique_ptr<CurrencyDecorator>> decorators,
           bool isEnablePrefsStore = true);
  Currency(const Currency&) = delete;
  Currency& operator=(const Currency&) = delete;

  const std::string& Type() const { return _type; }
  float Amount() const { return _currentAmount; }
  float DefaultAmount() const { return _defaultAmount; }
  bool IsEnablePrefsStore() const { return _isEnablePrefsStore; }

  void Earn(float amount);
  void Spend(float amount);
  void Set(float newAmount);
  bool IsEnough(float amount) const { return _currentAmount - amount >= 0; }
  // Attaches the decorators and restores the stored amount; the manager calls it once.
  void Load(engine::Prefs& prefs);
  std::string ToString() const;

  // Both take how far the balance really moved, as a positive amount.
  engine::Event<float> Spent;
  engine::Event<float> Earned;
  // Takes old minus new balance: negative when the balance grew.
  engine::Event<float> Updated;

 private:
  bool Decorate(float newAmount, float& value);
  void Warn(const std::string& message) const;
  float LoadAmount() const;
  void SaveAmount(float amount) const;
  std::string PrefsKey() const { return PREFIX + _type; }

  std::string _type;
  float _defaultAmount = 0;
  std::vector<std::unique_ptr<CurrencyDecorator>> _decorators;
  bool _isEnablePrefsStore = true;
  float _currentAmount = 0;
  engine::Ref<engine::Prefs> _prefs;  // set by Load; nothing is stored before it
};

}  // namespace Quarnel::Currency
