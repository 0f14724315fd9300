#include "GameWorldFixture.h"
#include "engine/threads/ThreadWorkerPool.h"
#include "engine/MemoryPrefs.h"
#include "game/MatchRunner.h"
#include "match/GameplayController.h"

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

// A fresh store plays a level at its own absolute level, with the human side's upgrades
// keeping up with the bots'; a saved store keeps the progress it holds.
TEST(MatchRunner, AFreshStorePlaysALevelAtItsAbsoluteLevel) {
  SimOptions options = BotMatch(18, 7);
  options.maxSeconds = 0;  // load the level, play nothing
  auto fresh = MatchRunner::Play(options, nullptr);
  ASSERT_TRUE(fresh.errors.empty()) << fresh.errors.front();
  EXPECT_EQ(fresh.state["absoluteLevel"], 18);

  auto saved = std::make_unique<engine::MemoryPrefs>();
  saved->SetInt(GameplayController::ABSOLUTE_LEVEL_NUM_PREFS, 3);
  auto kept = MatchRunner::Play(options, std::move(saved));
  ASSERT_TRUE(kept.errors.empty()) << kept.errors.front();
  EXPECT_EQ(kept.state["absoluteLevel"], 3);
}

// A human side that never moves is beaten by the easiest bots too: no stage stays frozen.
TEST(MatchRunner, AnIdleHumanSideIsBeatenAtTheLowestLadderLevel) {
  SimOptions options = BotMatch(20, 1);
  options.firstBot.clear();
  options.stage = 3;
  options.ladderLevel = 0;
  auto summary = MatchRunner::Play(options, nullptr);
  ASSERT_TRUE(summary.errors.empty()) << summary.errors.front();
  EXPECT_EQ(summary.result, "lose");
}
