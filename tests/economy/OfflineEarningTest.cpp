/*
 * Checks the pay for time away: the hours since the last visit, up to a cap, times an hourly rate,
 * rounded to a whole reward. Each row of one table gives both times, the rate and the full
 * expected result.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "economy/OfflineEarning.h"

namespace {
engine::DateTime At(int hour, int minute, int second = 0) {
  // One fixed day, so only the time of day differs between cases.
  return engine::DateTime::FromParts(2026, 12, 24, hour, minute, second, engine::DateTimeKind::Local);
}
}  // namespace

TEST(OfflineEarning, PaysTheRateForTheTimeAwayUpToTheCap) {
  using std::chrono::hours;
  using std::chrono::seconds;
  struct Case {
    engine::DateTime last, now;
    float rate;
    bool rewarded;
    int reward;
    engine::TimeSpan credited;
  };
  // The last two rows together pin the rounding: half up would give 3 for 2.5, and cutting off
  // would give 1 for 1.5.
  const Case cases[] = {
      {At(10, 0), At(10, 30), 100, true, 50, seconds(1800)},
      {At(2, 0), At(22, 0), 100, true, 1200, hours(12)},       // 20 h away, 12 h credited
      {At(10, 0), At(10, 30), 1, false, 0, seconds(0)},          // 0.5 is below 1
      {At(10, 30), At(10, 0), 100, false, 0, seconds(0)},        // the clock was set back
      {At(10, 0), At(10, 0), 100, false, 0, seconds(0)},         // the first launch
      {At(10, 0), At(10, 1, 30), 100, true, 2, seconds(90)},     // 2.5 rounds to even
      {At(10, 0), At(10, 0, 54), 100, true, 2, seconds(54)},     // 1.5 rounds to even
  };
  for (const Case& c : cases) {
    auto result = OfflineEarning::Compute(c.last, c.now, c.rate, OfflineEarning::DEFAULT_REWARD_CAP_IN_HOURS);
    // Negative where the clock was set back.
    auto label = std::chrono::duration_cast<seconds>(c.now - c.last).count();
    EXPECT_EQ(result.IsRewarded, c.rewarded) << label << " s at " << c.rate;
    EXPECT_EQ(result.Reward, c.reward) << label << " s at " << c.rate;
    EXPECT_EQ(result.TimeDiff, c.credited) << label << " s at " << c.rate;
  }
}
