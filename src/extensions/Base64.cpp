/*
 * Encode packs up to three bytes into a 24-bit group and cuts it into four symbols. Decode checks
 * the length, sets the padding aside and runs the remaining symbols through a bit buffer.
 */
#include "extensions/Base64.h"

namespace Quarnel::Extensions {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of ALPHABET, with -1 for other characters, '=' included, so padding in mid-text
// makes Decode fail.
int SextetOf(char symbol) {
  if (symbol >= 'A' && symbol <= 'Z') return symbol - 'A';
  if (symbol >= 'a' && symbol <= 'z') return symbol - 'a' + 26;
  if (symbol >= '0' && symbol <= '9') return symbol - '0' + 52;
  if (symbol == '+') return 62;
  if (symbol == '/') return 63;
  return -1;
}

// Stops at two, so a third '=' counts as a symbol and is refused.
size_t PaddingOf(std::string_view text) {
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  return padding;
}

}  // namespace

std::string Base64::Encode(const std::vector<uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    size_t available = bytes.size() - i;
    uint32_t group = uint32_t{bytes[i]} << 16;
    if (available > 1) group |= uint32_t{bytes[i + 1]} << 8;
    if (available > 2) group |= bytes[i + 2];
    text += ALPHABET[(group >> 18) & 63];
    text += ALPHABET[(group >> 12) & 63];
    // Missing bytes become '=': the single byte 77 gives "TQ==".
    text += available > 1 ? ALPHABET[(group >> 6) & 63] : '=';
    text += available > 2 ? ALPHABET[group & 63] : '=';
  }
  return text;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = PaddingOf(text);
  size_t symbols = text.size() - padding;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  uint32_t buffer = 0;
  int bits = 0;
  for (size_t i = 0; i < symbols; ++i) {
    int sextet = SextetOf(text[i]);
    if (sextet < 0) return std::nullopt;
    buffer = (buffer << 6) | static_cast<uint32_t>(sextet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // Bits already emitted stay above the new byte in the buffer; the cast cuts them off.
      bytes.push_back(static_cast<uint8_t>(buffer >> bits));
    }
  }
  return bytes;
}

}  // namespace Quarnel::Extensions
