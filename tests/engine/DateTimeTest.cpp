/*
 * Checks a date-and-time value that holds a tick count from year one plus a kind, local or UTC.
 * The tests go from calendar parts to ticks, through zone conversions, and into the 64-bit binary
 * form and back. Tests that depend on a zone first create a guard object that sets the
 * process-wide TZ variable and restores it at scope end, so a result never leans on the machine's
 * own zone. Equality looks at ticks alone, which is why kinds are asserted separately.
 */
#include "engine/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using engine::DateTime;
using engine::DateTimeKind;

namespace {

// Runs a test under a POSIX time-zone rule (no zone database needed).
class TimeZoneOverride {
 public:
  explicit TimeZoneOverride(const char* rule) {
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once setenv changes the variable.
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", rule, 1);
    // The C library keeps its own parsed zone, so tzset has to follow each change of TZ for the
    // new rule to take effect.
    tzset();
  }
  ~TimeZoneOverride() {
    if (_old) setenv("TZ", _old->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  // Empty when TZ was not set at all. The destructor then removes the variable instead of leaving
  // it set to an empty string.
  std::optional<std::string> _old;
};

// POSIX offsets count westward, so -1 is one hour ahead of UTC. Summer time, two hours ahead, runs
// from the last Sunday of March to the last Sunday of October.
constexpr const char* CENTRAL_EUROPE = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr int64_t TICKS_2024 = 638'396'640'000'000'000;  // 2024-01-01 00:00:00

DateTime Local(int y, int mo, int d, int h, int mi, int s) {
  return DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Local);
}
DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
  return DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

TEST(DateTimeTest, CalendarPartsCountTicksFromYearOne) {
  EXPECT_EQ(Utc(1, 1, 1, 0, 0, 0).Ticks(), 0);
  EXPECT_EQ(Utc(1970, 1, 1, 0, 0, 0).Ticks(), DateTime::UNIX_EPOCH_TICKS);
  EXPECT_EQ(Utc(2024, 1, 1, 0, 0, 0).Ticks(), TICKS_2024);
  // 2024 is a leap year, so 29 February lies between the two dates and they are two days apart.
  EXPECT_EQ(Utc(2024, 3, 1, 0, 0, 0).Ticks() - Utc(2024, 2, 28, 0, 0, 0).Ticks(), 2 * DateTime::TICKS_PER_DAY);
  // MAX_TICKS is the last tick of the year 9999, so the start of its final second lies one second
  // less one tick below it.
  EXPECT_EQ(Utc(9999, 12, 31, 23, 59, 59).Ticks(), DateTime::MAX_TICKS - (DateTime::TICKS_PER_SECOND - 1));
}

TEST(DateTimeTest, InvalidCalendarPartsMakeTheMinimumDate) {
  EXPECT_EQ(Utc(2023, 2, 29, 0, 0, 0), DateTime::MinValue());
  EXPECT_EQ(Utc(2024, 13, 1, 0, 0, 0), DateTime::MinValue());
  EXPECT_EQ(Utc(0, 1, 1, 0, 0, 0), DateTime::MinValue());
  EXPECT_EQ(Utc(2024, 1, 1, 24, 0, 0), DateTime::MinValue());
}

TEST(DateTimeTest, TicksAreClampedToTheCalendar) {
  EXPECT_EQ(DateTime(-5, DateTimeKind::Utc).Ticks(), 0);
  EXPECT_EQ(DateTime(DateTime::MAX_TICKS + 5, DateTimeKind::Utc).Ticks(), DateTime::MAX_TICKS);
}

TEST(DateTimeTest, LocalAndUtcFollowTheZoneIncludingDaylightSaving) {
  TimeZoneOverride zone(CENTRAL_EUROPE);
  EXPECT_EQ(Local(2024, 1, 15, 13, 0, 0).ToUniversalTime(), Utc(2024, 1, 15, 12, 0, 0));
  EXPECT_EQ(Local(2024, 7, 15, 14, 0, 0).ToUniversalTime(), Utc(2024, 7, 15, 12, 0, 0));
  // This equality would hold for a result of either kind, as only ticks are compared. The next two
  // lines check that the conversion also changes the kind.
  EXPECT_EQ(Utc(2024, 7, 15, 12, 0, 0).ToLocalTime(), Local(2024, 7, 15, 14, 0, 0));
  EXPECT_EQ(Utc(2024, 7, 15, 12, 0, 0).ToLocalTime().Kind(), DateTimeKind::Local);
  EXPECT_EQ(Local(2024, 7, 15, 14, 0, 0).ToUniversalTime().Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, ConversionToTheSameKindChangesNothing) {
  TimeZoneOverride zone(CENTRAL_EUROPE);
  DateTime local = Local(2024, 7, 15, 14, 0, 0);
  EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
  DateTime utc = Utc(2024, 7, 15, 14, 0, 0);
  EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
}

TEST(DateTimeTest, NowIsLocalAndMatchesUtcNowThroughTheZone) {
  TimeZoneOverride zone("<+0530>-5:30");
  DateTime before = DateTime::UtcNow();
  DateTime now = DateTime::Now();
  DateTime after = DateTime::UtcNow();
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  EXPECT_EQ(before.Kind(), DateTimeKind::Utc);
  // Bracketed by two readings of the clock, so however long the calls take.
  int64_t asUtc = (now - std::chrono::minutes(330)).Ticks();
  // The zone is 330 minutes ahead of UTC, so the local reading less 330 minutes must fall between
  // the two UTC readings.
  EXPECT_LE(before.Ticks(), asUtc);
  EXPECT_LE(asUtc, after.Ticks());
}

TEST(DateTimeTest, LocalBinaryKeepsTheUtcMomentWithTheTopBitSet) {
  int64_t expected = static_cast<int64_t>(static_cast<uint64_t>(TICKS_2024) | (uint64_t{1} << 63));
  {
    TimeZoneOverride zone("UTC0");
    EXPECT_EQ(Local(2024, 1, 1, 0, 0, 0).ToBinary(), expected);
  }
  TimeZoneOverride zone(CENTRAL_EUROPE);
  // 01:00 in winter Central Europe is midnight UTC, the same moment as in the block above, so both
  // give the same binary value.
  EXPECT_EQ(Local(2024, 1, 1, 1, 0, 0).ToBinary(), expected);
  EXPECT_LT(expected, 0);
}

TEST(DateTimeTest, LocalTimeBeforeYearOneInUtcIsShiftedAndComesBack) {
  TimeZoneOverride zone("<+03>-3");
  DateTime earliest = Local(1, 1, 1, 1, 0, 0);  // 2 hours before year one in UTC
  int64_t binary = earliest.ToBinary();
  int64_t stored = static_cast<int64_t>(static_cast<uint64_t>(binary) & ((uint64_t{1} << 62) - 1));
  // 01:00 at three hours ahead is -2 hours in UTC. Negative ticks don't fit in the low 62 bits, so
  // 2^62 is added and the stored value ends up two hours below 2^62.
  EXPECT_EQ(stored, (int64_t{1} << 62) - 2 * 3600 * DateTime::TICKS_PER_SECOND);
  std::optional<DateTime> back = DateTime::FromBinary(binary);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Ticks(), earliest.Ticks());
}

TEST(DateTimeTest, UtcBinaryRoundTrips) {
  DateTime utc(TICKS_2024 + 1234567, DateTimeKind::Utc);
  // Bit 62 marks UTC. Adding it equals setting it, because calendar ticks stay below 2^62.
  EXPECT_EQ(utc.ToBinary(), TICKS_2024 + 1234567 + (int64_t{1} << 62));
  std::optional<DateTime> back = DateTime::FromBinary(utc.ToBinary());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Ticks(), utc.Ticks());
  EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, BinaryOutsideTheCalendarIsRejected) {
  EXPECT_FALSE(DateTime::FromBinary(DateTime::MAX_TICKS + 1).has_value());
  // Two days below 2^62 stands for two days before year one, further than a zone offset can bring
  // back into the calendar.
  uint64_t pastTheEnd = (uint64_t{1} << 62) - 2 * DateTime::TICKS_PER_DAY;
  EXPECT_FALSE(DateTime::FromBinary(static_cast<int64_t>((uint64_t{1} << 63) | pastTheEnd)).has_value());
  EXPECT_TRUE(DateTime::FromBinary(0).has_value());
}

TEST(DateTimeTest, ArithmeticAndComparisonUseTicks) {
  DateTime a = Utc(2024, 1, 1, 0, 0, 0);
  DateTime b = a + std::chrono::hours(25);
  EXPECT_EQ(b - a, std::chrono::hours(25));
  EXPECT_LT(a, b);
  EXPECT_EQ(b - std::chrono::hours(25), a);
  EXPECT_EQ(DateTime(a.Ticks(), DateTimeKind::Local), a);
}

}  // namespace
