#pragma once
// Typed values on top of the preferences store, which holds only ints, floats and
// strings. The written forms are persisted data: change them and old saves break.
//   bool         -> int 1 / 0
//   date-time    -> decimal text of DateTime::ToBinary()
//   string array -> Base64(header) + "|" + the elements joined, where header byte 0 is
//                   ArrayType::String and byte i the UTF-16 length of element i - 1
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Prefs.h"

namespace Quarnel::Extensions {

class PrefsExtensions {
 public:
  // Far more than a lifetime of play, and far enough from INT_MAX that adding one
  // to a stored counter never overflows.
  static constexpr int MAX_COUNTER = 1000000000;

  // An int kept within min..max: a stored value outside is damage, logged with the key
  // and read as the nearest bound.
  static int GetBoundedInt(const engine::Prefs& prefs, const std::string& key, int defaultValue, int min, int max);

  // False when the store refuses the write.
  static bool SetBool(engine::Prefs& prefs, const std::string& name, bool value);
  static bool GetBool(const engine::Prefs& prefs, const std::string& name, bool defaultValue);

  static bool SetDateTime(engine::Prefs& prefs, const std::string& key, engine::DateTime value);
  // The minimum date when the key is absent or does not hold a 64-bit integer.
  static engine::DateTime GetDateTime(const engine::Prefs& prefs, const std::string& key);
  static engine::DateTime GetDateTime(const engine::Prefs& prefs, const std::string& key,
                                      engine::DateTime defaultValue);

  // Elements must be valid UTF-8 of at most 255 UTF-16 code units; otherwise an error
  // is logged, nothing is written and the key keeps its old value.
  static bool SetStringArray(engine::Prefs& prefs, const std::string& key, const std::vector<std::string>& stringArray);
  // Empty when the key is absent (silently) or its text is damaged (with an error).
  static std::vector<std::string> GetStringArray(const engine::Prefs& prefs, const std::string& key);

 private:
  static bool BuildArrayHeader(const std::string& key, const std::vector<std::string>& stringArray,
                               std::vector<uint8_t>& header);
  static bool SplitArrayBody(const std::string& key, const std::vector<uint8_t>& header, std::string_view body,
                             std::vector<std::string>& elements);
};

}  // namespace Quarnel::Extensions
