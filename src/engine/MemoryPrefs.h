/*
 * Implements the preferences interface over one map owned by the object, so a new instance starts
 * empty and its values go with it.
 */
#pragma once
// Preferences kept in memory: tests and fresh headless runs.
#include <map>

#include "engine/Prefs.h"

namespace engine {

class MemoryPrefs : public Prefs {
 public:
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  // A call through a Prefs reference uses the default arguments declared there, not these.
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.f) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  std::optional<PrefValue> Get(const std::string& key) const override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Flush() override {}
  std::vector<std::string> Keys() const override;

 private:
  // One value per key; setting a key again replaces both value and type.
  std::map<std::string, PrefValue> _values;
};

}  // namespace engine
