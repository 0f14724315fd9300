/*
 * Checks the counting of UTF-16 units in UTF-8 text and the reverse step, from a number of units
 * to the bytes they cover. Both give no value instead of a guess when the text is invalid, and the
 * second also when the units end inside a pair or past the text.
 */
#include "extensions/Utf16Units.h"

#include <gtest/gtest.h>

using Quarnel::Extensions::Utf16Units;

namespace {

struct CountCase {
  const char* name;
  std::string text;
  std::optional<size_t> units;
};

TEST(Utf16UnitsTest, CountsCodeUnitsOfValidUtf8Only) {
  // The text with a NUL is built with an explicit length, because a plain literal would end at the
  // NUL.
  const std::vector<CountCase> cases = {
      {"empty", "", 0},
      {"ascii", "abc", 3},
      {"two-byte", "\xC3\xA9", 1},
      {"three-byte", "\xE2\x82\xAC", 1},
      {"four-byte is a pair", "\xF0\x9F\x98\x80", 2},
      {"highest code point", "\xF4\x8F\xBF\xBF", 2},
      {"mixed", "a\xC3\xA9\xF0\x9F\x98\x80", 4},
      {"nul counts", std::string("a\0b", 3), 3},
      {"truncated", "\xE2\x82", std::nullopt},
      {"stray continuation", "\x80", std::nullopt},
      {"overlong", "\xC0\xAF", std::nullopt},
      {"overlong three-byte", "\xE0\x80\xAF", std::nullopt},
      {"encoded surrogate", "\xED\xA0\x80", std::nullopt},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
      {"bad continuation", "\xC3\x28", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16Units::Count(c.text), c.units) << c.name;
}

TEST(Utf16UnitsTest, PrefixBytesCoversWholeCodePoints) {
  // The letters take 1, 2, 4 and 1 bytes and 1, 1, 2 and 1 units, so 4 units cover 1 + 2 + 4 = 7
  // bytes.
  const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80z";
  EXPECT_EQ(Utf16Units::PrefixBytes(text, 0), 0u);
  EXPECT_EQ(Utf16Units::PrefixBytes(text, 1), 1u);
  EXPECT_EQ(Utf16Units::PrefixBytes(text, 2), 3u);
  EXPECT_EQ(Utf16Units::PrefixBytes(text, 3), std::nullopt);  // half of a pair
  EXPECT_EQ(Utf16Units::PrefixBytes(text, 4), 7u);
  EXPECT_EQ(Utf16Units::PrefixBytes(text, 5), 8u);
  EXPECT_EQ(Utf16Units::PrefixBytes(text, 6), std::nullopt);  // past the end
  EXPECT_EQ(Utf16Units::PrefixBytes("\xC3", 1), std::nullopt);
}

}  // namespace
