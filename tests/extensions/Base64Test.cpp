/*
 * Checks Base64 encoding and decoding against known pairs, then that malformed text gives nullopt.
 */
#include "extensions/Base64.h"

#include <gtest/gtest.h>

using Quarnel::Extensions::Base64;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64Test, StandardVectorsBothWays) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\x03", "//4D"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
  }
}

TEST(Base64Test, MalformedTextDecodesToNothing) {
  // Covers missing or excess padding, a foreign character, data after the padding and a space
  // inside. Empty text, by contrast, is valid and decodes to no bytes.
  for (const char* text : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm 9"})
    EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
}

}  // namespace
