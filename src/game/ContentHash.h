#pragma once
// A fingerprint of the content a match depends on: every file under the folders that
// shape play (levels, buildings, fighters, bot presets, balance and economy configs).
// Screens and UI pieces only draw and are left out, so restyling a menu does not
// invalidate recorded replays. Stable across machines: files are taken in sorted
// relative-path order, names and bytes both hashed (FNV-1a, 64 bits).
#include <array>
#include <string>

class ContentHash {
 public:
  static constexpr std::array<const char*, 5> PLAY_FOLDERS = {"bots", "buildings", "config", "fighters", "levels"};

  // "fnv1a64:" and 16 hex digits. A missing folder counts as empty.
  static std::string Of(const std::string& contentDir);
};
