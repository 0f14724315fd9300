/*
 * Defines the skin kinds and converts them to and from their names, with parsing built on the
 * naming function.
 */
#pragma once
// The kinds of skin; a side shows one of each.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quarnel::SkinSystem {

enum class SkinType : int32_t { Fighter = 0, Building = 1, Color = 2 };

constexpr std::string_view SkinTypeName(SkinType type) {
  switch (type) {
    case SkinType::Fighter: return "Fighter";
    case SkinType::Building: return "Building";
    case SkinType::Color: return "Color";
  }
  return "Fighter";
}

// The match is exact and case-sensitive: "Color" gives SkinType::Color, while "color" gives
// nullopt.
constexpr std::optional<SkinType> ParseSkinType(std::string_view name) {
  for (SkinType type : {SkinType::Fighter, SkinType::Building, SkinType::Color})
    if (SkinTypeName(type) == name) return type;
  return std::nullopt;
}

}  // namespace Quarnel::SkinSystem
