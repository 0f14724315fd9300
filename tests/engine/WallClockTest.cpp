// The fixed wall clock scenarios use, and the date text analytics lines carry.
#include <gtest/gtest.h>

#include "engine/FixedWallClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::FixedWallClock;

TEST(FixedWallClock, ParsesLocalDateTimesAndRefusesTheRest) {
  auto parsed = FixedWallClock::ParseLocal("2026-12-24T10:00:00");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, DateTime::FromParts(2026, 12, 24, 10, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
  // Each text breaks the expected form in its own way: no time part, a space instead of the T, a
  // day February lacks, hour 25, a trailing Z, day-first order, nothing at all, and a one-digit
  // month.
  for (const char* bad : {"2026-12-24", "2026-12-24 10:00:00", "2026-02-30T10:00:00", "2026-12-24T25:00:00",
                          "2026-12-24T10:00:00Z", "24.12.2026", "", "2026-1-24T10:00:00"})
    EXPECT_FALSE(FixedWallClock::ParseLocal(bad)) << bad;
}

TEST(FixedWallClock, StandsStillUntilMovedEitherWay) {
  FixedWallClock clock(DateTime::FromParts(2026, 12, 31, 23, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(clock.Now(), clock.Now());
  // 3600 seconds from 23:00 on 31 December lands exactly on midnight, so the carry runs through
  // day, month and year at once.
  clock.Advance(3600);
  EXPECT_EQ(clock.Now().ToIsoString(), "2027-01-01T00:00:00");
  clock.Advance(-86400 * 2);
  EXPECT_EQ(clock.Now().ToIsoString(), "2026-12-30T00:00:00");
}

TEST(DateTime, IsoTextAcrossLeapYearsAndTheEnds) {
  struct Case {
    int y, mo, d, h, mi, s;
    const char* text;
  };
  // Years 1 and 9999 pin the four-digit padding and both ends. 2024 has a 29 February, while 1900,
  // divisible by 100 but not by 400, goes from 28 February to 1 March.
  for (const Case& c : {Case{1, 1, 1, 0, 0, 0, "0001-01-01T00:00:00"}, Case{2024, 2, 29, 13, 5, 9, "2024-02-29T13:05:09"},
                        Case{2000, 12, 31, 23, 59, 59, "2000-12-31T23:59:59"}, Case{1900, 3, 1, 0, 0, 0, "1900-03-01T00:00:00"},
                        Case{2100, 12, 31, 12, 0, 0, "2100-12-31T12:00:00"}, Case{9999, 12, 31, 23, 59, 59, "9999-12-31T23:59:59"}})
    EXPECT_EQ(DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, DateTimeKind::Utc).ToIsoString(), c.text);
}
