#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/AudioBlockSchedule.h"

namespace {

constexpr int RATE = 1000;  // a block of 10 frames is 10 ms
constexpr double BLOCK = 0.01;

}  // namespace

TEST(AudioBlockSchedule, KeepsTheQueueContiguousAndOneLeadAhead) {
  engine::AudioBlockSchedule schedule(RATE, 10, 0.05);
  auto first = schedule.Due(2.0);
  ASSERT_EQ(first.size(), 3u) << "2.02, 2.03 and 2.04: the queue reaches 2.05";
  EXPECT_DOUBLE_EQ(first[0], 2.0 + engine::AudioBlockSchedule::START_DELAY_SECONDS);
  for (size_t i = 1; i < first.size(); ++i) EXPECT_NEAR(first[i] - first[i - 1], BLOCK, 1e-12);
  EXPECT_TRUE(schedule.Due(2.0).empty()) << "already far enough ahead";
  // Frame by frame, every block starts where the last one ended and the queue never
  // runs more than a block past the lead.
  double end = first.back() + BLOCK;
  for (double now = 2.016; now < 3; now += 0.016) {
    for (double start : schedule.Due(now)) {
      EXPECT_NEAR(start, end, 1e-9);
      end = start + BLOCK;
    }
    EXPECT_GE(end, now + 0.05 - 1e-9);
    EXPECT_LT(end, now + 0.05 + BLOCK + 1e-9);
  }
  EXPECT_EQ(schedule.Gaps(), 0);
}

TEST(AudioBlockSchedule, ARunDryQueueStartsAfreshJustAheadOfTheClock) {
  engine::AudioBlockSchedule schedule(RATE, 10, 0.05);
  schedule.Due(1.0);
  // A hidden tab: nothing asked for a second, the queue ended long ago.
  auto after = schedule.Due(2.5);
  ASSERT_FALSE(after.empty());
  EXPECT_DOUBLE_EQ(after[0], 2.5 + engine::AudioBlockSchedule::START_DELAY_SECONDS);
  EXPECT_LE(after.size(), 4u) << "no burst to make up for the lost time";
  EXPECT_EQ(schedule.Gaps(), 1);
  // Still playing its last block (not dry yet): carries on without a gap.
  double end = after.back() + BLOCK;
  auto next = schedule.Due(end - 0.001);
  ASSERT_FALSE(next.empty());
  EXPECT_NEAR(next[0], end, 1e-9);
  EXPECT_EQ(schedule.Gaps(), 1);
}

TEST(AudioBlockSchedule, TimesStayExactOverAnHour) {
  engine::AudioBlockSchedule schedule(44100, 1024, 0.1);
  double end = -1;
  for (double now = 0; now < 3600; now += 1.0 / 60) {
    auto due = schedule.Due(now);
    if (!due.empty()) end = due.back();
  }
  double expected = engine::AudioBlockSchedule::START_DELAY_SECONDS +
                    static_cast<double>(schedule.BlocksQueued() - 1) * 1024 / 44100;
  EXPECT_NEAR(end, expected, 1e-9);
  EXPECT_EQ(schedule.Gaps(), 0);
}

TEST(AudioBlockSchedule, AClockThatDoesNotPlayGetsNothing) {
  engine::AudioBlockSchedule schedule(RATE, 10, 0.05);
  for (double now : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_TRUE(schedule.Due(now).empty()) << now;
  EXPECT_EQ(schedule.BlocksQueued(), 0);
  EXPECT_FALSE(schedule.Due(0).empty()) << "a clock at zero is a clock that just started";
}
