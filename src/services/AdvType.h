#pragma once
// The kinds of ad adapter; also the key under which adapters are registered.
#include <cstdint>
#include <optional>
#include <string_view>

enum class AdvType : int32_t {
  Mediation = 0,
  SecondaryNetwork = 1,  // reserved: no adapter of this kind exists
  Empty = 2,
};

std::string_view AdvTypeName(AdvType type);
std::optional<AdvType> ParseAdvType(std::string_view name);
