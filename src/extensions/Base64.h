#pragma once
// Standard Base64 with padding, for the headers of stored arrays.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarnel::Extensions {

class Base64 {
 public:
  static std::string Encode(const std::vector<uint8_t>& bytes);
  // None for anything but padded standard Base64: stored text may have been damaged.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace Quarnel::Extensions
