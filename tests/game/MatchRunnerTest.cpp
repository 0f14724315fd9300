#include "GameWorldFixture.h"
#include "engine/threads/ThreadWorkerPool.h"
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

// Planner tasks on worker threads land in the same frames as on the main thread, so
// the machine's speed or load never changes a headless match.
TEST(MatchRunner, WorkerThreadsPlayTheSameMatchAsTheMainThread) {
  engine::ThreadWorkerPool pool(3);
  for (int level : {3, 15}) {
    SimOptions serial = BotMatch(level, 5);
    serial.stage = level == 15 ? 2 : -1;
    SimOptions threaded = serial;
    threaded.deterministic = false;
    threaded.workers = &pool;
    auto a = MatchRunner::Play(serial, nullptr);
    auto b = MatchRunner::Play(threaded, nullptr);
    ASSERT_TRUE(a.errors.empty() && b.errors.empty());
    for (const char* field : {"result", "winner", "duration", "captures"})
      EXPECT_EQ(a.json[field], b.json[field]) << "level " << level << ": " << field;
    for (auto& [side, stats] : a.json["decisions"].items())
      EXPECT_EQ(stats["decisions"], b.json["decisions"][side]["decisions"]) << "level " << level << ": " << side;
  }
}
