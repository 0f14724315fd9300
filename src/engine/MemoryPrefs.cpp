/*
 * Keeps each preference in a map as a variant, so the stored type is part of the value. The typed
 * getters share one lookup that falls back to the caller's default, while Get returns the variant
 * itself and so can tell a missing key from a default.
 */
#include "engine/MemoryPrefs.h"

namespace engine {

bool MemoryPrefs::SetInt(const std::string& key, int value) { _values[key] = value; return true; }
bool MemoryPrefs::SetFloat(const std::string& key, float value) { _values[key] = value; return true; }
bool MemoryPrefs::SetString(const std::string& key, const std::string& value) {
  _values[key] = value;
  return true;
}

// No conversion between types: after SetInt("k", 3), GetFloat("k", 1) returns 1. T comes from the
// fallback's type.
template <typename T>
static T Lookup(const std::map<std::string, PrefValue>& values, const std::string& key, T fallback) {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}

int MemoryPrefs::GetInt(const std::string& key, int defaultValue) const {
  return Lookup(_values, key, defaultValue);
}
float MemoryPrefs::GetFloat(const std::string& key, float defaultValue) const {
  return Lookup(_values, key, defaultValue);
}
std::string MemoryPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
  return Lookup(_values, key, defaultValue);
}

std::optional<PrefValue> MemoryPrefs::Get(const std::string& key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

bool MemoryPrefs::HasKey(const std::string& key) const { return _values.count(key) > 0; }
void MemoryPrefs::DeleteKey(const std::string& key) { _values.erase(key); }
void MemoryPrefs::DeleteAll() { _values.clear(); }

std::vector<std::string> MemoryPrefs::Keys() const {
  std::vector<std::string> keys;
  // The map iterates in ascending key order, so the list comes out sorted.
  for (const auto& [k, v] : _values) keys.push_back(k);
  return keys;
}

}  // namespace engine
