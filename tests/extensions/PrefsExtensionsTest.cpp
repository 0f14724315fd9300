/*
 * Checks how booleans, dates and string arrays are kept in a preference store that holds ints and
 * strings. Most tests write through the extension, look at the raw stored value and read it back;
 * others plant raw values to see how reading treats absent, malformed or out-of-range data. A
 * store that refuses writes shows that failure reaches the caller, and a log capture shows which
 * cases report a message. Date tests also switch the process time zone, since local times are
 * stored as UTC moments.
 */
#include "extensions/PrefsExtensions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/Log.h"
#include "engine/MemoryPrefs.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefValue;
using Quarnel::Extensions::PrefsExtensions;

namespace {

// A store whose disk is full: every write is refused.
class RefusingPrefs : public engine::MemoryPrefs {
 public:
  // Only the two setters are overridden; everything else still behaves as the in-memory store.
  bool SetInt(const std::string&, int) override { return false; }
  bool SetString(const std::string&, const std::string&) override { return false; }
};

// Switches the time zone for the whole process and puts the former one back at the end of the
// scope, even when a test returns early from a failed assertion.
class TimeZoneOverride {
 public:
  explicit TimeZoneOverride(const char* rule) {
    // Copied into a string at once, because the pointer from getenv may stop being valid after
    // setenv changes the variable.
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", rule, 1);
    // The C library keeps its own zone state; tzset makes it read the changed variable.
    tzset();
  }
  ~TimeZoneOverride() {
    // An unset variable and one set to empty text are different states, so the optional remembers
    // which one it was.
    if (_old) setenv("TZ", _old->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> _old;
};

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const std::string E_ACUTE = "\xC3\xA9";           // one UTF-16 unit, two bytes
const std::string GRINNING = "\xF0\x9F\x98\x80";  // two UTF-16 units, four bytes

// ---- booleans

TEST(PrefsExtensionsBool, StoredAsOneOrZero) {
  engine::MemoryPrefs prefs;
  EXPECT_TRUE(PrefsExtensions::SetBool(prefs, "privacy_accepted", true));
  EXPECT_EQ(prefs.Get("privacy_accepted"), PrefValue(1));
  EXPECT_TRUE(PrefsExtensions::GetBool(prefs, "privacy_accepted", false));
  PrefsExtensions::SetBool(prefs, "privacy_accepted", false);
  EXPECT_EQ(prefs.Get("privacy_accepted"), PrefValue(0));
  EXPECT_FALSE(PrefsExtensions::GetBool(prefs, "privacy_accepted", true));
}

// Other code may have written any int under the key, so -3 reads as true; the default counts only
// when the key is absent.
TEST(PrefsExtensionsBool, AnyNonZeroIntIsTrueAndAbsenceGivesTheDefault) {
  engine::MemoryPrefs prefs;
  prefs.SetInt("b", -3);
  EXPECT_TRUE(PrefsExtensions::GetBool(prefs, "b", false));
  EXPECT_TRUE(PrefsExtensions::GetBool(prefs, "missing", true));
  EXPECT_FALSE(PrefsExtensions::GetBool(prefs, "missing", false));
}

TEST(PrefsExtensionsBool, RefusedWriteIsReported) {
  RefusingPrefs prefs;
  EXPECT_FALSE(PrefsExtensions::SetBool(prefs, "b", true));
}

// ---- dates and times

TEST(PrefsExtensionsDateTime, LocalTimeComesBackToTheTickInEveryZone) {
  // POSIX rules count hours west of Greenwich as positive, so CET-1 is one hour ahead of UTC. The
  // list covers no offset, daylight saving, a half-hour offset and one of 13 hours 45 minutes.
  for (const char* rule : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "NST3:30NDT,M3.2.0,M11.1.0", "<+1345>-13:45"}) {
    SCOPED_TRACE(rule);
    TimeZoneOverride zone(rule);
    engine::MemoryPrefs prefs;
    DateTime summer = DateTime::FromParts(2024, 7, 1, 12, 30, 15, DateTimeKind::Local) + engine::TimeSpan(1234567);
    // The last moment is tick 0 in local time. In a zone ahead of UTC its UTC moment falls before
    // tick 0, and it must still come back unchanged.
    for (DateTime moment : {DateTime::Now(), summer, DateTime(0, DateTimeKind::Local)}) {
      PrefsExtensions::SetDateTime(prefs, "last-launch", moment);
      DateTime back = PrefsExtensions::GetDateTime(prefs, "last-launch");
      EXPECT_EQ(back.Ticks(), moment.Ticks());
      EXPECT_EQ(back.Kind(), DateTimeKind::Local);
      // The local flag is the sign bit, so the stored number of a local time is negative.
      EXPECT_EQ(prefs.GetString("last-launch").front(), '-');
    }
  }
}

// With the sign bit set, a signed 64-bit number reads as its lower bits minus 2^63:
// 638396640000000000 - 9223372036854775808 = -8584975396854775808.
TEST(PrefsExtensionsDateTime, StoredTextIsTheUtcMomentWithTheLocalFlag) {
  // 2024-01-01 00:00:00 UTC is 638396640000000000 ticks; the local flag is the sign bit.
  const std::string expected = "-8584975396854775808";
  engine::MemoryPrefs prefs;
  {
    // The inner scope ends this override before the next one starts, so each saves and restores
    // the right former zone.
    TimeZoneOverride zone("UTC0");
    PrefsExtensions::SetDateTime(prefs, "utc", DateTime::FromParts(2024, 1, 1, 0, 0, 0, DateTimeKind::Local));
  }
  TimeZoneOverride zone("CET-1");
  // One o'clock in a zone one hour ahead is midnight UTC, the same moment as above, hence the same
  // text.
  PrefsExtensions::SetDateTime(prefs, "cet", DateTime::FromParts(2024, 1, 1, 1, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(prefs.GetString("utc"), expected);
  EXPECT_EQ(prefs.GetString("cet"), expected);
}

// What is stored is a moment, not a clock reading: 10:00 written in UTC reads as 05:00 in a zone
// five hours behind.
TEST(PrefsExtensionsDateTime, ReadingFollowsTheCurrentZone) {
  engine::MemoryPrefs prefs;
  {
    TimeZoneOverride zone("UTC0");
    PrefsExtensions::SetDateTime(prefs, "rate_last_timestamp", DateTime::FromParts(2024, 1, 1, 10, 0, 0, DateTimeKind::Local));
  }
  TimeZoneOverride zone("<-05>5");
  EXPECT_EQ(PrefsExtensions::GetDateTime(prefs, "rate_last_timestamp"),
            DateTime::FromParts(2024, 1, 1, 5, 0, 0, DateTimeKind::Local));
}

// Parsing is strict: empty text, letters, a trailing letter, a leading space and a fraction all
// fail. The last two numbers lie just one above the largest and one below the smallest signed
// 64-bit value.
TEST(PrefsExtensionsDateTime, TextThatIsNotAnInt64GivesTheMinimumDate) {
  DateTime fallback = DateTime::FromParts(2020, 5, 5, 0, 0, 0, DateTimeKind::Local);
  for (const char* text : {"", "abc", "12x", " 12", "1.5", "9223372036854775808", "-9223372036854775809"}) {
    SCOPED_TRACE(text);
    engine::MemoryPrefs prefs;
    prefs.SetString("last-launch", text);
    EXPECT_EQ(PrefsExtensions::GetDateTime(prefs, "last-launch"), DateTime::MinValue());
    // The key exists, so its default does not apply.
    EXPECT_EQ(PrefsExtensions::GetDateTime(prefs, "last-launch", fallback), DateTime::MinValue());
  }
}

// Here the key does not exist, so a given default applies; without one the result is the minimum
// date.
TEST(PrefsExtensionsDateTime, AbsentKeyGivesTheMinimumDateOrTheDefault) {
  engine::MemoryPrefs prefs;
  DateTime fallback = DateTime::FromParts(2020, 5, 5, 0, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(PrefsExtensions::GetDateTime(prefs, "missing"), DateTime::MinValue());
  EXPECT_EQ(PrefsExtensions::GetDateTime(prefs, "missing", fallback), fallback);
}

// This text is a valid 64-bit number, so parsing succeeds and the calendar range check has to
// catch it; the warning names the key.
TEST(PrefsExtensionsDateTime, NumberOutsideTheCalendarGivesTheMinimumDateWithAWarning) {
  engine::MemoryPrefs prefs;
  prefs.SetString("d", "3155378976000000000");  // one tick past 9999-12-31
  LogCapture log;
  EXPECT_EQ(PrefsExtensions::GetDateTime(prefs, "d"), DateTime::MinValue());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PrefsExtensions] d "));
}

TEST(PrefsExtensionsDateTime, RefusedWriteIsReported) {
  RefusingPrefs prefs;
  EXPECT_FALSE(PrefsExtensions::SetDateTime(prefs, "d", DateTime::Now()));
}

// ---- string arrays

struct ArrayCase {
  // Elements are UTF-8 text and may be empty or contain the separator.
  std::vector<std::string> elements;
  // The exact text expected in the store, so a change of format fails here even if it still reads
  // back.
  std::string stored;
};

// The elements follow the first '|' joined with nothing between them, so the part before it must
// tell where each one ends. That is why empty elements survive, and why "a|b" and "|" come back
// whole although they contain the separator.
TEST(PrefsExtensionsStringArray, WrittenFormsAndRoundTrips) {
  const std::vector<ArrayCase> cases = {
      {{"ab", "c"}, "AwIB|abc"},
      {{}, "Aw==|"},
      {{""}, "AwA=|"},
      {{"", "x", ""}, "AwABAA==|x"},
      {{E_ACUTE}, "AwE=|" + E_ACUTE},
      {{GRINNING, "a"}, "AwIB|" + GRINNING + "a"},
      {{"a|b", "|"}, "AwMB|a|b|"},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.stored);
    engine::MemoryPrefs prefs;
    LogCapture log;
    EXPECT_TRUE(PrefsExtensions::SetStringArray(prefs, "current_skin", item.elements));
    EXPECT_EQ(prefs.GetString("current_skin"), item.stored);
    EXPECT_EQ(PrefsExtensions::GetStringArray(prefs, "current_skin"), item.elements);
    // A good round trip must be silent, so a warning or error from either the write or the read
    // fails the case.
    EXPECT_TRUE(log.Records().empty());
  }
}

// The name labels a failing case, since the elements themselves are too long to be readable.
struct LengthCase {
  const char* name;
  std::string element;
  bool accepted;
};

// The limit counts UTF-16 units, not bytes or letters: 255 two-byte letters are 510 bytes and
// pass, 127 pairs and a letter make 2 * 127 + 1 = 255 and pass, while 128 pairs make 256 and fail.
TEST(PrefsExtensionsStringArray, ElementsUpTo255Utf16UnitsAreAccepted) {
  const std::vector<LengthCase> cases = {
      {"255 ascii", std::string(255, 'a'), true},
      {"256 ascii", std::string(256, 'a'), false},
      {"255 two-byte letters", Repeat(E_ACUTE, 255), true},
      {"256 two-byte letters", Repeat(E_ACUTE, 256), false},
      {"127 pairs and a letter", Repeat(GRINNING, 127) + "a", true},
      {"128 pairs", Repeat(GRINNING, 128), false},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    engine::MemoryPrefs prefs;
    // An older value is stored first, so that a refused write can be seen to leave it untouched.
    PrefsExtensions::SetStringArray(prefs, "k", {"old"});
    LogCapture log;
    // The long element comes second, after a valid one: one bad element refuses the whole array,
    // and nothing of it is stored.
    EXPECT_EQ(PrefsExtensions::SetStringArray(prefs, "k", {"first", item.element}), item.accepted);
    if (item.accepted) {
      EXPECT_EQ(PrefsExtensions::GetStringArray(prefs, "k"), (std::vector<std::string>{"first", item.element}));
    } else {
      EXPECT_TRUE(log.Contains(LogLevel::Error,
                               "[PrefsExtensions] Strings cannot be longer than 255 characters when setting k"));
      EXPECT_EQ(PrefsExtensions::GetStringArray(prefs, "k"), std::vector<std::string>{"old"});
    }
  }
}

// Joined, the two elements would form one valid three-byte letter. Each has to be checked by
// itself, as neither has a length in UTF-16 units.
TEST(PrefsExtensionsStringArray, InvalidUtf8IsRefusedBecauseItsLengthIsUndefined) {
  engine::MemoryPrefs prefs;
  PrefsExtensions::SetStringArray(prefs, "k", {"old"});
  LogCapture log;
  EXPECT_FALSE(PrefsExtensions::SetStringArray(prefs, "k", {"\xE2\x82", "\xAC"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[PrefsExtensions] Strings must be valid UTF-8 when setting k"));
  EXPECT_EQ(PrefsExtensions::GetStringArray(prefs, "k"), std::vector<std::string>{"old"});
}

TEST(PrefsExtensionsStringArray, RefusedWriteIsReported) {
  RefusingPrefs prefs;
  EXPECT_FALSE(PrefsExtensions::SetStringArray(prefs, "k", {"a"}));
}

// An array that was never stored is a normal state, so it reads as empty without a message, unlike
// the damaged texts below.
TEST(PrefsExtensionsStringArray, AbsentKeyReadsEmptyWithoutAMessage) {
  engine::MemoryPrefs prefs;
  LogCapture log;
  EXPECT_TRUE(PrefsExtensions::GetStringArray(prefs, "current_skin").empty());
  EXPECT_TRUE(log.Records().empty());
}

struct DamagedCase {
  const char* name;
  // Holds either an int or a string, so that a value of the wrong type can be planted as well.
  PrefValue stored;
  std::string error;
};

// Several texts reuse the front part of a good array with the wrong elements behind it. "cut
// short" has the front of {"ab", "c"}, which needs three units, but two follow; "count splits a
// pair" has the front of a one-unit element before a letter that takes two.
TEST(PrefsExtensionsStringArray, DamagedTextReadsEmptyWithAnError) {
  const std::string corrupt = "[PrefsExtensions] Corrupt preference file for current_skin";
  const std::vector<DamagedCase> cases = {
      {"cut short", std::string("AwIB|ab"), corrupt},
      {"no separator", std::string("AwIB"), corrupt},
      {"separator too early", std::string("Aw=|x"), corrupt},
      {"bad base64", std::string("A*==|x"), corrupt},
      {"cut inside a letter", std::string("AwE=|\xC3"), corrupt},
      {"count splits a pair", std::string("AwE=|" + GRINNING), corrupt},
      {"not text", PrefValue(5), corrupt},
      {"other element type", std::string("AQ==|"), "[PrefsExtensions] current_skin is not a string array"},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    engine::MemoryPrefs prefs;
    // The raw value goes in through the store's own setters, past the checks that SetStringArray
    // makes.
    if (auto* text = std::get_if<std::string>(&item.stored)) prefs.SetString("current_skin", *text);
    else prefs.SetInt("current_skin", std::get<int>(item.stored));
    LogCapture log;
    EXPECT_TRUE(PrefsExtensions::GetStringArray(prefs, "current_skin").empty());
    // One damaged value gives one error, not one per failed step. The assertion also stops the
    // test before the first record is read from an empty log.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Records()[0].text, item.error);
  }
}

// The front part describes "ab" and "c", so reading stops after three units and leaves "def"
// unread, with no failure.
TEST(PrefsExtensionsStringArray, TextAfterTheLastElementIsIgnored) {
  engine::MemoryPrefs prefs;
  prefs.SetString("k", "AwIB|abcdef");
  EXPECT_EQ(PrefsExtensions::GetStringArray(prefs, "k"), (std::vector<std::string>{"ab", "c"}));
}

}  // namespace
