/*
 * Converts sides to names and back through one table indexed by the enum's value, so its order
 * must follow PlayerType. Parsing is exact and case-sensitive.
 */
#include "battle/PlayerType.h"

namespace {
constexpr std::array<std::string_view, PLAYER_TYPE_COUNT> NAMES = {
    "Neutral", "First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth"};
}

std::string_view PlayerTypeName(PlayerType p) {
  int i = static_cast<int>(p);
  return i >= 0 && i < PLAYER_TYPE_COUNT ? NAMES[i] : std::string_view("Unknown");
}

std::optional<PlayerType> ParsePlayerType(std::string_view name) {
  for (int i = 0; i < PLAYER_TYPE_COUNT; ++i)
    if (NAMES[i] == name) return static_cast<PlayerType>(i);
  return std::nullopt;
}
