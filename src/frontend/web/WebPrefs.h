#pragma once
// Preferences in the browser's localStorage, one key per preference ("tarvo/<key>",
// the value tagged with its type), so each change is one committed write. A storage
// that refuses a write (private mode, quota) is reported once and the game goes on
// with the values in memory.
#include <map>

#include "engine/Prefs.h"

namespace webfront {

class WebPrefs : public engine::Prefs {
 public:
  WebPrefs();  // loads what the browser kept
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.f) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  std::optional<engine::PrefValue> Get(const std::string& key) const override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Flush() override {}
  std::vector<std::string> Keys() const override;

  bool StorageWorks() const { return !_refused; }
  // "i:5", "f:0.5", "s:text" -> a value; nullopt for anything else.
  static std::optional<engine::PrefValue> Decode(const std::string& stored);
  static std::string Encode(const engine::PrefValue& value);

 private:
  bool Store(const std::string& key, const engine::PrefValue& value);
  void Refused();
  std::map<std::string, engine::PrefValue> _values;
  bool _refused = false;
};

}  // namespace webfront
