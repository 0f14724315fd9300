/*
 * Converts ad adapter kinds to and from their names, with parsing built on the naming function.
 */
#include "services/AdvType.h"

std::string_view AdvTypeName(AdvType type) {
  switch (type) {
    case AdvType::Mediation: return "Mediation";
    case AdvType::SecondaryNetwork: return "SecondaryNetwork";
    case AdvType::Empty: return "Empty";
  }
  return "?";
}

// Names must match exactly; "empty" or "?" gives nullopt.
std::optional<AdvType> ParseAdvType(std::string_view name) {
  for (AdvType type : {AdvType::Mediation, AdvType::SecondaryNetwork, AdvType::Empty})
    if (AdvTypeName(type) == name) return type;
  return std::nullopt;
}
