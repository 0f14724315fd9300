/*
 * Lets text name battle enums: each specialization supplies a type name and a parser that returns
 * the value, or an empty optional for a name it does not know.
 */
#pragma once
// The battle's components in the template format, and the template names of its enums.
#include <optional>
#include <string_view>

#include "battle/PlayerType.h"
#include "battle/SimpleRotator.h"
#include "engine/TemplateFieldReader.h"

template <>
struct engine::EnumNames<PlayerType> {
  static constexpr const char* TYPE_NAME = "PlayerType";
  static std::optional<PlayerType> Parse(std::string_view name) { return ParsePlayerType(name); }
};

template <>
struct engine::EnumNames<SimpleRotator::Space> {
  static constexpr const char* TYPE_NAME = "Space";
  // Matching is exact and case-sensitive: "World" gives World, while "world" gives nullopt.
  static std::optional<SimpleRotator::Space> Parse(std::string_view name) {
    if (name == "Self") return SimpleRotator::Space::Self;
    if (name == "World") return SimpleRotator::Space::World;
    return std::nullopt;
  }
};

namespace engine {
class ComponentRegistry;
}

void RegisterBattleComponents(engine::ComponentRegistry& registry);
