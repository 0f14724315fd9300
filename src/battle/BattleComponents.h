#pragma once
// The battle's components in the template format, and the template names of its enums.
#include <optional>
#include <string_view>

#include "battle/PlayerType.h"
#include "engine/TemplateFieldReader.h"

template <>
struct engine::EnumNames<PlayerType> {
  static constexpr const char* TYPE_NAME = "PlayerType";
  static std::optional<PlayerType> Parse(std::string_view name) { return ParsePlayerType(name); }
};

namespace engine {
class ComponentRegistry;
}

void RegisterBattleComponents(engine::ComponentRegistry& registry);
