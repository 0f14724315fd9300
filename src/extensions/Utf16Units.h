#pragma once
// Stored array lengths count UTF-16 code units, while our strings are UTF-8:
// a code point above U+FFFF takes four bytes here and two units there.
#include <cstddef>
#include <optional>
#include <string_view>

namespace Quarnel::Extensions {

class Utf16Units {
 public:
  // UTF-16 code units of a UTF-8 text; none when the text is not valid UTF-8.
  static std::optional<size_t> Count(std::string_view utf8);
  // How many bytes at the start of `utf8` make exactly `units` code units; none when
  // the text ends first, is not valid UTF-8, or the count would split a surrogate pair.
  static std::optional<size_t> PrefixBytes(std::string_view utf8, size_t units);

 private:
  struct CodePoint {
    size_t bytes;
    size_t units;
  };
  static std::optional<CodePoint> DecodeAt(std::string_view utf8, size_t position);
};

}  // namespace Quarnel::Extensions
