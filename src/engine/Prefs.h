#pragma once
// The preferences store: everything that survives a restart lives here.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

// An engine Object so a scene can bind its store in the Container.
class Prefs : public Object {
 public:
  virtual ~Prefs() = default;

  // Setters return false when the store refuses the write.
  virtual bool SetInt(const std::string& key, int value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;

  // A getter of the wrong type answers the default, as a missing key does.
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual std::optional<PrefValue> Get(const std::string& key) const = 0;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Flush() = 0;
  // Every key, sorted, for dumps and debugging.
  virtual std::vector<std::string> Keys() const = 0;

  // Empty while every write reaches the disk (or there never was one to reach);
  // otherwise why this run's values stay in memory, naming the file.
  const std::string& SavingProblem() const { return _savingProblem; }
  // From now on writes stay in memory. Raises SavingStopped the first time only, so
  // the player is told once.
  void StopSaving(const std::string& why) {
    if (!_savingProblem.empty()) return;
    _savingProblem = why.empty() ? "progress is not saved" : why;
    SavingStopped.Invoke(_savingProblem);
  }
  Event<const std::string&> SavingStopped;

 private:
  std::string _savingProblem;
};

}  // namespace engine
