/*
 * Values are turned into the ints and strings the store can hold and checked again when read, so a
 * bad one comes back as a bound, the minimum date or an empty list. For string arrays,
 * BuildArrayHeader measures the elements before anything is stored; GetStringArray later decodes
 * that header and SplitArrayBody cuts the joined text by its lengths.
 */
#include "extensions/PrefsExtensions.h"

#include <charconv>
#include <optional>

#include "engine/Log.h"
#include "extensions/ArrayType.h"
#include "extensions/Base64.h"
#include "extensions/Utf16Units.h"

namespace Quarnel::Extensions {
namespace {

constexpr const char* SOURCE = "PrefsExtensions";
// Each length is stored in a single header byte, which holds no more than this.
constexpr size_t MAX_ELEMENT_UNITS = 255;
// Base64 of at least the type byte is four characters.
constexpr size_t MIN_SEPARATOR_POSITION = 4;

// The whole text must be one decimal number: empty text, a leading space, trailing characters as
// in "12x" or an overflow give none.
std::optional<int64_t> ParseInt64(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Hands back an empty list so that a reader can log and return in one statement.
std::vector<std::string> Corrupt(const std::string& key) {
  engine::Log::Error(SOURCE, "Corrupt preference file for " + key);
  return {};
}

}  // namespace

int PrefsExtensions::GetBoundedInt(const engine::Prefs& prefs, const std::string& key, int defaultValue, int min,
                                   int max) {
  // The default takes the same path, so one outside min..max is clamped and logged too.
  int value = prefs.GetInt(key, defaultValue);
  if (value >= min && value <= max) return value;
  int bound = value < min ? min : max;
  engine::Log::Warning(SOURCE, fmt::format("Stored {} is {}, outside {}..{}; using {}", key, value, min, max, bound));
  return bound;
}

bool PrefsExtensions::SetBool(engine::Prefs& prefs, const std::string& name, bool value) {
  return prefs.SetInt(name, value ? 1 : 0);
}

bool PrefsExtensions::GetBool(const engine::Prefs& prefs, const std::string& name, bool defaultValue) {
  return prefs.GetInt(name, defaultValue ? 1 : 0) != 0;
}

bool PrefsExtensions::SetDateTime(engine::Prefs& prefs, const std::string& key, engine::DateTime value) {
  return prefs.SetString(key, std::to_string(value.ToBinary()));
}

engine::DateTime PrefsExtensions::GetDateTime(const engine::Prefs& prefs, const std::string& key) {
  std::optional<int64_t> binary = ParseInt64(prefs.GetString(key));
  // Text that is no integer falls back without a log line; a number that is no date is logged
  // below.
  if (!binary) return engine::DateTime::MinValue();
  std::optional<engine::DateTime> value = engine::DateTime::FromBinary(*binary);
  if (value) return *value;
  engine::Log::Warning(SOURCE, key + " holds a date outside the calendar");
  return engine::DateTime::MinValue();
}

engine::DateTime PrefsExtensions::GetDateTime(const engine::Prefs& prefs, const std::string& key,
                                              engine::DateTime defaultValue) {
  // The default stands in for a missing key only; a damaged value still reads as the minimum date.
  return prefs.HasKey(key) ? GetDateTime(prefs, key) : defaultValue;
}

bool PrefsExtensions::BuildArrayHeader(const std::string& key, const std::vector<std::string>& stringArray,
                                       std::vector<uint8_t>& header) {
  // The type byte comes first, so the lengths start at index 1.
  header.assign(1, static_cast<uint8_t>(ArrayType::String));
  for (const std::string& element : stringArray) {
    std::optional<size_t> units = Utf16Units::Count(element);
    if (!units) {
      engine::Log::Error(SOURCE, "Strings must be valid UTF-8 when setting " + key);
      return false;
    }
    if (*units > MAX_ELEMENT_UNITS) {
      engine::Log::Error(SOURCE, "Strings cannot be longer than 255 characters when setting " + key);
      return false;
    }
    header.push_back(static_cast<uint8_t>(*units));
  }
  return true;
}

bool PrefsExtensions::SetStringArray(engine::Prefs& prefs, const std::string& key,
                                     const std::vector<std::string>& stringArray) {
  std::vector<uint8_t> header;
  // Returning before SetString is what keeps the old value when an element is refused.
  if (!BuildArrayHeader(key, stringArray, header)) return false;
  // For {"ab", "c"} the header bytes are 3, 2, 1 and the stored text is "AwIB|abc"; an empty array
  // gives "Aw==|".
  std::string text = Base64::Encode(header) + "|";
  for (const std::string& element : stringArray) text += element;
  return prefs.SetString(key, text);
}

bool PrefsExtensions::SplitArrayBody(const std::string& key, const std::vector<uint8_t>& header,
                                     std::string_view body, std::vector<std::string>& elements) {
  size_t position = 0;
  for (size_t i = 1; i < header.size(); ++i) {
    // The header counts UTF-16 units but the body is UTF-8, so each length is converted to bytes
    // before cutting: "é" is one unit and two bytes.
    std::optional<size_t> bytes = Utf16Units::PrefixBytes(body.substr(position), header[i]);
    if (!bytes) {
      Corrupt(key);
      return false;
    }
    elements.emplace_back(body.substr(position, *bytes));
    position += *bytes;
  }
  return true;
}

std::vector<std::string> PrefsExtensions::GetStringArray(const engine::Prefs& prefs, const std::string& key) {
  if (!prefs.HasKey(key)) return {};
  std::string text = prefs.GetString(key);
  // The first '|' is the right one even when elements contain that character, because Base64 never
  // produces it.
  size_t separator = text.find('|');
  if (separator == std::string::npos || separator < MIN_SEPARATOR_POSITION) return Corrupt(key);
  std::optional<std::vector<uint8_t>> header = Base64::Decode(std::string_view(text).substr(0, separator));
  if (!header || header->empty()) return Corrupt(key);
  if ((*header)[0] != static_cast<uint8_t>(ArrayType::String)) {
    engine::Log::Error(SOURCE, key + " is not a string array");
    return {};
  }
  std::vector<std::string> elements;
  // A failed split may leave some elements filled in, so the partial list is dropped.
  if (!SplitArrayBody(key, *header, std::string_view(text).substr(separator + 1), elements)) return {};
  return elements;
}

}  // namespace Quarnel::Extensions
