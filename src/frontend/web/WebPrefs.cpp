/*
 * Keeps preferences in a map that answers every read, with localStorage as a copy written on each
 * change. The constructor loads the storage once; after that a change goes to the map first and
 * then to the browser. The first failure sets _refused, which is not cleared again, so later
 * changes stay in memory and the storage is not tried any more. Values travel as tagged strings
 * through Encode and Decode, and the tag restores the type that the getters check.
 */
#include "frontend/web/WebPrefs.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace webfront {

namespace {

// 1 on success, 0 when the browser refuses.
EM_JS(int, tarvo_storage_set, (const char* key, const char* value), {
  try {
    // The prefix separates these entries from others of the same origin. setItem throws when the
    // quota is exceeded, which the catch turns into 0.
    localStorage.setItem('tarvo/' + UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, tarvo_storage_remove, (const char* key), {
  try {
    // A null key means every entry with the prefix. Object.keys gives a fixed list first, so
    // removing entries does not disturb the walk.
    if (key) localStorage.removeItem('tarvo/' + UTF8ToString(key));
    else Object.keys(localStorage).filter(function(k) { return k.startsWith('tarvo/'); })
             .forEach(function(k) { localStorage.removeItem(k); });
    return 1;
  } catch (e) {
    return 0;
  }
});

// Every kept preference as "key\0value\0...", or null without a storage.
EM_JS(char*, tarvo_storage_all, (), {
  try {
    var parts = [];
    for (var i = 0; i < localStorage.length; ++i) {
      var k = localStorage.key(i);
      // Drops the six characters of 'tarvo/': 'tarvo/gold' is handed over as 'gold'.
      if (k.startsWith('tarvo/')) parts.push(k.substring(6), localStorage.getItem(k));
    }
    // The added NUL closes the last value, and the terminator after it reads as an empty key,
    // which ends the constructor's loop. Key "a" with value "i:5" becomes a, NUL, i:5, NUL, NUL.
    var text = parts.join('\u0000') + '\u0000';
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

}  // namespace

WebPrefs::WebPrefs() {
  char* all = tarvo_storage_all();
  if (!all) {
    Refused();
    return;
  }
  const char* p = all;
  while (*p) {
    std::string key = p;
    p += key.size() + 1;
    std::string value = p;
    p += value.size() + 1;
    // An entry that does not decode is skipped in memory but left in the storage, and the rest
    // still load.
    if (auto decoded = Decode(value)) _values[key] = *decoded;
    else engine::Log::Warning("WebPrefs", "Ignoring the unreadable stored preference \"" + key + "\"");
  }
  std::free(all);
}

std::optional<engine::PrefValue> WebPrefs::Decode(const std::string& stored) {
  // The shortest valid text is two characters: "s:" is an empty string value.
  if (stored.size() < 2 || stored[1] != ':') return std::nullopt;
  std::string body = stored.substr(2);
  char* end = nullptr;
  switch (stored[0]) {
    case 's': return engine::PrefValue(body);
    case 'i': {
      long v = std::strtol(body.c_str(), &end, 10);
      // A body such as "12x" stops at the x and is rejected. The empty body needs its own test,
      // since parsing stops at once on its terminator and *end is zero.
      if (body.empty() || *end || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
      return engine::PrefValue(static_cast<int>(v));
    }
    case 'f': {
      float v = std::strtof(body.c_str(), &end);
      if (body.empty() || *end) return std::nullopt;
      return engine::PrefValue(v);
    }
    default: return std::nullopt;
  }
}

std::string WebPrefs::Encode(const engine::PrefValue& value) {
  if (auto* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) {
    char buffer[32];
    // Nine significant digits are enough to bring any finite float back exactly; 0.1f is stored as
    // "0.100000001".
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(*f));
    return std::string("f:") + buffer;
  }
  return "s:" + std::get<std::string>(value);
}

void WebPrefs::Refused() {
  if (_refused) return;
  _refused = true;
  engine::Log::Warning("WebPrefs", "The browser refuses to keep preferences: progress lasts until the page closes");
}

bool WebPrefs::Store(const std::string& key, const engine::PrefValue& value) {
  // The map is set before the storage is tried, so false means the value was not kept by the
  // browser, yet it can still be read in this session.
  _values[key] = value;
  if (_refused) return false;
  if (tarvo_storage_set(key.c_str(), Encode(value).c_str())) return true;
  Refused();
  return false;
}

bool WebPrefs::SetInt(const std::string& key, int value) { return Store(key, value); }
bool WebPrefs::SetFloat(const std::string& key, float value) { return Store(key, value); }
bool WebPrefs::SetString(const std::string& key, const std::string& value) { return Store(key, value); }

int WebPrefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  // get_if gives null for another type, so asking for an int under a key that holds the float 2.0
  // returns the default; nothing is converted.
  auto* v = it == _values.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float WebPrefs::GetFloat(const std::string& key, float defaultValue) const {
  auto it = _values.find(key);
  auto* v = it == _values.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string WebPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _values.find(key);
  auto* v = it == _values.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

std::optional<engine::PrefValue> WebPrefs::Get(const std::string& key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

bool WebPrefs::HasKey(const std::string& key) const { return _values.count(key) > 0; }

void WebPrefs::DeleteKey(const std::string& key) {
  _values.erase(key);
  if (!_refused && !tarvo_storage_remove(key.c_str())) Refused();
}

void WebPrefs::DeleteAll() {
  _values.clear();
  if (!_refused && !tarvo_storage_remove(nullptr)) Refused();
}

std::vector<std::string> WebPrefs::Keys() const {
  std::vector<std::string> keys;
  // The map is ordered, so the keys come out sorted.
  for (const auto& entry : _values) keys.push_back(entry.first);
  return keys;
}

}  // namespace webfront
