/*
 * Moves a skin's ownership flag between memory and a line of text in the preferences store.
 * Loading splits the text into key and value pairs, applies the availability entry, then hands the
 * whole list to the derived kind. SetAvailable goes the other way: it rebuilds the text from the
 * derived kind's state plus the flag and writes it at once. Without a bound store, loading sees an
 * empty text and saving does nothing.
 */
#include "skins/Skin.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <fmt/format.h>

#include "engine/Log.h"

namespace Quarnel::SkinSystem {
namespace {

// The loop runs one step past the last character so that the final piece is closed too: "a|b|"
// gives "a", "b" and "", and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Case-insensitive and tolerant of surrounding spaces, as the store's writers were.
std::optional<bool> ParseBool(std::string text) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  // base() of the reverse search points just past the last non-space character, so only trailing
  // spaces are erased.
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

}  // namespace

Skin::Skin(Definition definition)
    : _id(std::move(definition.Id)),
      _isIgnorePrefs(definition.IsIgnorePrefs),
      _isAvailable(definition.IsAvailable),
      _groups(std::move(definition.Groups)) {}

std::string Skin::IdPretty() const { return fmt::format("{}_{}", _id, SkinTypeName(GetSkinType())); }

void Skin::SetAvailable(bool isAvailable) {
  _isAvailable = isAvailable;
  SaveInfo();
}

void Skin::SaveInfo() { SaveSerialized(SerializeInfo()); }

std::string Skin::SerializeInfo() const {
  // The derived kind's entries come first, and an availability entry among them is overwritten
  // instead of repeated. With no derived entries an owned skin is written as "IsAvailable#True|".
  // The separators are not escaped, so keys and values must not contain them.
  State entries = GetCurrentState();
  std::string availability = _isAvailable ? "True" : "False";
  auto it = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.first == AVAILABLE_STR; });
  if (it != entries.end()) it->second = availability;
  else entries.emplace_back(AVAILABLE_STR, availability);
  std::string text;
  for (const auto& [key, value] : entries) text += key + PAIR_SEPARATOR + value + VAL_SEPARATOR;
  return text;
}

void Skin::LoadInfo() {
  // Keeps the asset's availability and skips SetCurrentState as well; saving is not affected.
  if (_isIgnorePrefs) return;
  State entries = DeserializeInfo(LoadSerialized());
  ApplyAvailability(entries);
  SetCurrentState(entries);
}

// Pieces that are not exactly key and value are dropped; the empty piece after the
// last separator is expected, anything else is reported.
Skin::State Skin::DeserializeInfo(const std::string& text) const {
  State entries;
  for (const auto& piece : Split(text, VAL_SEPARATOR)) {
    auto pair = Split(piece, PAIR_SEPARATOR);
    if (pair.size() == 2) entries.emplace_back(pair[0], pair[1]);
    else if (!piece.empty()) Warn(fmt::format("Stored entry '{}' does not parse; ignored", piece));
  }
  return entries;
}

// Without a stored entry the asset's value stays; so does it when the text is not
// a boolean, rather than guessing.
void Skin::ApplyAvailability(const State& entries) {
  // There is no early exit, so among several availability entries the last one that parses wins.
  for (const auto& [key, value] : entries) {
    if (key != AVAILABLE_STR) continue;
    if (auto parsed = ParseBool(value)) _isAvailable = *parsed;
    else Warn(fmt::format("Stored availability '{}' is not a boolean; keeping {}", value, _isAvailable));
  }
}

void Skin::SaveSerialized(const std::string& text) {
  if (_prefs) _prefs->SetString(PrefsKey(), text);
}

std::string Skin::LoadSerialized() const {
  if (!_prefs) return "";
  auto stored = _prefs->Get(PrefsKey());
  if (!stored) return "";
  if (auto* text = std::get_if<std::string>(&*stored)) return *text;
  Warn(fmt::format("Stored state under '{}' is not a string; ignored", PrefsKey()));
  return "";
}

void Skin::Warn(const std::string& message) const {
  engine::Log::Warning("Skin", fmt::format("Skin '{}': {}", _id, message));
}

}  // namespace Quarnel::SkinSystem
