#pragma once
// The sides of a match. Everything that walks the sides walks them in this order.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class PlayerType : int32_t {
  Neutral = 0,
  First = 1,  // the human player
  Second = 2,
  Third = 3,
  Fourth = 4,
  Fifth = 5,
  Sixth = 6,
  Seventh = 7,
  Eighth = 8,
};

constexpr int PLAYER_TYPE_COUNT = 9;

constexpr std::array<PlayerType, PLAYER_TYPE_COUNT> ALL_PLAYER_TYPES = {
    PlayerType::Neutral, PlayerType::First,   PlayerType::Second,
    PlayerType::Third,   PlayerType::Fourth,  PlayerType::Fifth,
    PlayerType::Sixth,   PlayerType::Seventh, PlayerType::Eighth};

constexpr bool IsBot(PlayerType p) { return static_cast<int>(p) > 1; }

std::string_view PlayerTypeName(PlayerType p);
std::optional<PlayerType> ParsePlayerType(std::string_view name);
