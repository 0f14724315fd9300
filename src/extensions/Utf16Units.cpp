/*
 * Validates UTF-8 while converting between byte offsets and UTF-16 unit counts. DecodeAt checks
 * one sequence and reports its size in both measures. Count and PrefixBytes step through the text
 * with it from the start, and both give up at the first malformed sequence they meet.
 */
#include "extensions/Utf16Units.h"

namespace Quarnel::Extensions {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because two bytes led by them could only encode values below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;  // a stray continuation byte, an overlong lead or beyond U+10FFFF
}

// The second byte carries the remaining limits: no overlongs, no encoded
// surrogates, nothing above U+10FFFF.
bool SecondByteAllowed(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0: return second >= 0xA0;
    case 0xED: return second < 0xA0;
    case 0xF0: return second >= 0x90;
    case 0xF4: return second < 0x90;
    default: return true;
  }
}

}  // namespace

std::optional<Utf16Units::CodePoint> Utf16Units::DecodeAt(std::string_view utf8, size_t position) {
  auto lead = static_cast<unsigned char>(utf8[position]);
  size_t length = SequenceLength(lead);
  // This bound keeps the reads below inside the view. The lead byte was already read, so callers
  // must pass a position below the size.
  if (length == 0 || position + length > utf8.size()) return std::nullopt;
  for (size_t i = 1; i < length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(utf8[position + i]))) return std::nullopt;
  if (length > 1 && !SecondByteAllowed(lead, static_cast<unsigned char>(utf8[position + 1]))) return std::nullopt;
  return CodePoint{length, length == 4 ? size_t{2} : size_t{1}};
}

std::optional<size_t> Utf16Units::Count(std::string_view utf8) {
  size_t units = 0;
  for (size_t position = 0; position < utf8.size();) {
    std::optional<CodePoint> point = DecodeAt(utf8, position);
    if (!point) return std::nullopt;
    position += point->bytes;
    units += point->units;
  }
  return units;
}

std::optional<size_t> Utf16Units::PrefixBytes(std::string_view utf8, size_t units) {
  size_t position = 0;
  size_t taken = 0;
  while (taken < units) {
    if (position >= utf8.size()) return std::nullopt;
    std::optional<CodePoint> point = DecodeAt(utf8, position);
    // Asking for 1 unit of a text that starts with a four-byte sequence fails here, since 0 + 2 >
    // 1.
    if (!point || taken + point->units > units) return std::nullopt;
    position += point->bytes;
    taken += point->units;
  }
  // Bytes past the prefix are not decoded, and 0 units gives 0 even for an empty text.
  return position;
}

}  // namespace Quarnel::Extensions
