#include "GameWorldFixture.h"
#include "game/MatchRunner.h"

namespace {
SimOptions BotMatch(int level, uint64_t seed) {
  SimOptions options;
  options.contentDir = ContentDir();
  options.level = level;
  options.seed = seed;
  options.deterministic = true;
  options.firstBot = "auto";
  options.maxSeconds = 600;
  return options;
}
}  // namespace

TEST(MatchRunner, BotMatchesOnTheFirstLevelsEndWithAWinner) {
  for (int level : {1, 2, 4}) {
    auto summary = MatchRunner::Play(BotMatch(level, 3), nullptr);
    ASSERT_TRUE(summary.errors.empty()) << summary.errors.front();
    EXPECT_NE(summary.result, "stalemate") << "level " << level;
    EXPECT_FALSE(summary.json["winner"].is_null()) << "level " << level;
  }
}

TEST(MatchRunner, TheSameSeedGivesTheSameSummary) {
  auto a = MatchRunner::Play(BotMatch(3, 9), nullptr);
  auto b = MatchRunner::Play(BotMatch(3, 9), nullptr);
  EXPECT_EQ(a.json.dump(), b.json.dump());
  EXPECT_GT(a.json["decisions"]["Second"]["decisions"].get<int>(), 0);
}
