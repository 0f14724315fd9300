#pragma once
// The grid's components in the template format, and the names of the snapping options.
#include <optional>
#include <string_view>

#include "grid/Field.h"

namespace engine {
class ComponentRegistry;
}

namespace Quarnel::Field {
// "Default", "Clamped", "Rounded", or flags joined by '|' ("Clamped|Rounded").
std::optional<Field::ReturningOption> ParseReturningOption(std::string_view text);
}  // namespace Quarnel::Field

void RegisterGridComponents(engine::ComponentRegistry& registry);
