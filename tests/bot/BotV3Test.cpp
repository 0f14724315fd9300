/*
 * Runs the bot inside a simulated battle and checks when it starts a calculation, when it takes
 * the result and how it carries a decision out. The loop waits, submits a calculation to the
 * worker pool, polls the task once a frame and sends fighters when it is done. The choice of pool
 * sets the conditions: one runs tasks only when told to, one holds them on real threads, and one
 * runs freely for deterministic mode. The tests of sending call Move or ExecuteDecision without
 * starting the loop, so no planned sends mix with theirs. Buildings must be set before Initialize
 * for the bot to plan with them, and decisions refer to them by index in that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BotBattleScene.h"
#include "GatedWorkerPool.h"
#include "battle/Population.h"
#include "bot/BotV3.h"
#include "engine/Log.h"
#include "engine/threads/ThreadWorkerPool.h"

namespace {

using namespace BotTesting;
using Quarnel::Bot::V3::BasePreset;
using Quarnel::Bot::V3::BotPresetV3;
using Quarnel::Bot::V3::Decision;
using Quarnel::Bot::V3::DecisionType;

constexpr PlayerType BOT = PlayerType::Second;
// A wait ends in the routine step of a later frame: up to two frames late.
constexpr float LATE = 2 * FRAME;

// Shares only the base class with BotPresetV3, so handing it to SetPreset exercises the refusal.
class OtherPreset : public BasePreset {};

BotPresetV3 NamedPreset(const std::string& name, float waitTime = 1) {
  BotPresetV3 preset;
  preset.SetName(name);
  preset.SetWaitTimeBetweenDecisions(waitTime);
  return preset;
}

class BotV3Test : public ::testing::Test {
 protected:
  // The seed is set before a test body adds its bots, so their random pauses repeat from run to
  // run.
  BotV3Test() { world.settings.SetSeed(7); }

  // One bot building, a weak human building next to it and a strong neutral one: the
  // planner's best move is to take the human building.
  void BuildSmallBattle() {
    world.AddBuilding("A", {0, 0, 0}, BOT, 20);
    world.AddBuilding("H", {4, 0, 0}, PlayerType::First, 2);
    world.AddBuilding("N", {0, 4, 0}, PlayerType::Neutral, 50);
  }

  // Three bot sources in a row and a far neutral target.
  void BuildSources() {
    // The order matters to the decision tests, which use list indices: A is 0, B is 1, C is 2 and
    // T is 3.
    world.AddBuilding("A", {0, 0, 0}, BOT, 10);
    world.AddBuilding("B", {0, 2, 0}, BOT, 10);
    world.AddBuilding("C", {0, 4, 0}, BOT, 10);
    world.AddBuilding("T", {30, 0, 0}, PlayerType::Neutral, 10);
  }

  Building& Named(const std::string& name) {
    for (auto& b : world.buildings)
      if (b->gameObject().name() == name) return *b;
    // A reference cannot stand for "not found", so a mistyped name throws and fails the test
    // instead of touching a wrong building.
    throw std::runtime_error("no building " + name);
  }

  BotV3& StartedBot() {
    BotV3& bot = world.AddBot(BOT);
    bot.SetBuildings(world.Buildings());
    bot.Initialize();
    return bot;
  }

  std::vector<float> Gaps(const std::vector<Send>& sends) {
    std::vector<float> gaps;
    // Starting at 1 gives one gap fewer than there are sends, and none for zero or one send. Times
    // 1.0, 1.3 and 1.7 give 0.3 and 0.4.
    for (size_t i = 1; i < sends.size(); ++i) gaps.push_back(sends[i].time - sends[i - 1].time);
    return gaps;
  }

  std::vector<std::string> Sources(const std::vector<Send>& sends) {
    std::vector<std::string> names;
    for (const Send& s : sends) names.push_back(s.source);
    return names;
  }

  BotBattleScene world;
};

// ---- presets

TEST_F(BotV3Test, PresetNameIsThePresetsOrUnknown) {
  BotV3& bot = world.AddBot(BOT);
  EXPECT_EQ(bot.PresetName(), "Unknown");
  // A preset with an empty name has to read the same as no preset at all.
  bot.SetPreset(NamedPreset(""));
  EXPECT_EQ(bot.PresetName(), "Unknown");
  bot.SetPreset(NamedPreset("Hard"));
  EXPECT_EQ(bot.PresetName(), "Hard");
}

TEST_F(BotV3Test, APresetOfAnotherKindIsRefusedAndTheOldOneKept) {
  BotV3& bot = world.AddBot(BOT);
  // The unusual wait time lets the last check show that the old preset's values survived, not just
  // its name.
  bot.SetPreset(NamedPreset("Hard", 2.5f));
  OtherPreset other;
  other.SetName("Alien");
  engine::LogCapture log;
  bot.SetPreset(other);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "invalid cast"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Alien"));
  EXPECT_EQ(bot.PresetName(), "Hard");
  ASSERT_TRUE(bot.Preset());
  EXPECT_EQ(bot.Preset()->WaitTimeBetweenDecisions(), 2.5f);
}

// ---- the decision loop

TEST_F(BotV3Test, FirstCalculationComesOneToFourSecondsAfterTheStartDelay) {
  struct Case {
    float startDelay;
    float earliest;
  };
  // With no start delay the first calculation falls between 1 and 4 seconds, with a delay of 2
  // between 3 and 6. StepUntil gets one second more than the latest time, so a late bot fails the
  // bounds below and not just the wait.
  for (Case c : {Case{0, 1}, Case{2, 3}}) {
    SCOPED_TRACE(c.startDelay);
    BotV3& bot = world.AddBot(BOT);
    bot.SetStartCalculationDelay(c.startDelay);
    float shortest = 100, longest = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      world.settings.SetSeed(seed);
      // The submit count runs on across seeds, so each round waits for it to pass the value noted
      // here.
      size_t before = world.Submits();
      float start = world.Now();
      // Initialize on a running bot restarts its loop, so each round measures a fresh first pause
      // under the seed just set.
      bot.Initialize();
      ASSERT_TRUE(world.StepUntil([&] { return world.Submits() > before; }, c.earliest + 4));
      float delay = world.Recorder().submitTimes.back() - start;
      EXPECT_GE(delay, c.earliest);
      EXPECT_LE(delay, c.earliest + 3 + LATE);
      shortest = std::min(shortest, delay);
      longest = std::max(longest, delay);
    }
    EXPECT_GT(longest - shortest, 1) << "the random pause should spread the starts";
    // Without this the first case's bot would keep submitting and be mistaken for the second
    // case's.
    bot.Stop();
  }
}

TEST_F(BotV3Test, CalculationsAreSpacedByTheWaitTimeAndTheRandomPause) {
  BotV3& bot = world.AddBot(BOT);
  bot.SetPreset(NamedPreset("Slow", 2));
  bot.Initialize();
  // Six submits give five gaps. Each is the wait of 2 plus a random 0 to 3 seconds, so 40 seconds
  // is ample.
  ASSERT_TRUE(world.StepUntil([&] { return world.Submits() >= 6; }, 40));
  const std::vector<float>& times = world.Recorder().submitTimes;
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 2);
    EXPECT_LE(times[i] - times[i - 1], 2 + 3 + LATE);
  }
}

TEST_F(BotV3Test, PlansFromTheLiveBattleAndSendsTheChosenMove) {
  BuildSmallBattle();
  StartedBot();
  ASSERT_TRUE(world.StepUntil([&] { return !world.Sends().empty(); }, 5));
  Send first = world.Sends().front();
  EXPECT_EQ(first.source, "A");
  EXPECT_EQ(first.target, "H");
  // The decision is carried out in the frame after its calculation started.
  EXPECT_NEAR(first.time, world.Recorder().submitTimes.front() + FRAME, 1e-4);
}

TEST_F(BotV3Test, PollsItsTaskEveryFrameWithoutBlockingAndActsOnceItIsDone) {
  auto pool = std::make_unique<ManualWorkerPool>();
  // The reference is taken before the pool is moved into the world, so the test can still decide
  // when tasks run.
  ManualWorkerPool& manual = *pool;
  world.UseWorkers(std::move(pool));
  BuildSmallBattle();
  StartedBot();
  ASSERT_TRUE(world.StepUntil([&] { return world.Submits() == 1; }, 5));
  world.StepSeconds(3);  // the battle goes on while the planner thinks
  // Still one submit after three seconds: the loop waits for its pending task and does not start
  // another.
  EXPECT_EQ(world.Submits(), 1u);
  EXPECT_TRUE(world.Sends().empty());
  EXPECT_EQ(manual.RunAll(), 1);
  float done = world.Now();
  world.Step();
  ASSERT_EQ(world.Sends().size(), 1u);
  EXPECT_NEAR(world.Sends().front().time, done + FRAME, 1e-4);
}

TEST_F(BotV3Test, AStoppedBotNeverReadsTheResultOfItsTask) {
  auto pool = std::make_unique<ManualWorkerPool>();
  ManualWorkerPool& manual = *pool;
  world.UseWorkers(std::move(pool));
  BuildSmallBattle();
  BotV3& bot = StartedBot();
  ASSERT_TRUE(world.StepUntil([&] { return world.Submits() == 1; }, 5));
  // Stopping drops the bot's interest in the task but does not cancel it; RunAll below still finds
  // one task to run.
  bot.Stop();
  EXPECT_FALSE(bot.IsDeciding());
  EXPECT_EQ(manual.RunAll(), 1);  // the calculation still finishes
  world.StepSeconds(5);
  EXPECT_TRUE(world.Sends().empty());
  EXPECT_EQ(world.Submits(), 1u);

  // Started again, the loop begins afresh: it acts only on its own new calculation.
  bot.Initialize();
  ASSERT_TRUE(world.StepUntil([&] { return world.Submits() == 2; }, 5));
  // The first task has long finished by now, so a send here would mean that the restarted loop had
  // picked up the old result.
  world.StepSeconds(1);
  EXPECT_TRUE(world.Sends().empty());
  manual.RunAll();
  world.Step();
  EXPECT_EQ(world.Sends().size(), 1u);
}

TEST_F(BotV3Test, AFailedCalculationEndsTheLoopUntilTheNextInitialize) {
  BuildSmallBattle();
  // A group from a building the bot was not given: the planner cannot place it.
  Building& stranger = world.AddBuilding("Stranger", {-4, 0, 0}, PlayerType::Third, 10);
  // Takes A, H and N and leaves out Stranger, which was added fourth. Its send below then puts a
  // group on the field whose source is not in the bot's list.
  std::vector<engine::Ref<Building>> known(world.buildings.begin(), world.buildings.begin() + 3);
  BotV3& bot = world.AddBot(BOT);
  bot.SetBuildings(known);
  stranger.SendTo(Named("A"));
  engine::LogCapture log;
  bot.Initialize();
  world.StepSeconds(12);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Building not exist"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BotV3]"));
  // Twelve seconds leave room for several more rounds, so a count of one shows that the loop
  // really ended.
  EXPECT_EQ(world.Submits(), 1u);
  EXPECT_TRUE(bot.HasFailed());
  EXPECT_FALSE(bot.IsDeciding());

  // The offending group must go first, or the next calculation would fail in the same way.
  world.Groups().Clear();
  bot.Initialize();
  EXPECT_TRUE(world.StepUntil([&] { return world.Submits() == 2; }, 5));
  EXPECT_TRUE(bot.IsDeciding());
  // A restart replaces the loop: still one calculation at a time, a wait time apart.
  bot.Initialize();
  world.StepSeconds(30);
  const std::vector<float>& times = world.Recorder().submitTimes;
  ASSERT_GT(times.size(), 8u);
  // Starts at 3 because earlier gaps span a call to Initialize: entry 0 is the failed run, entry 1
  // the second start and entry 2 the first submit after the restart. From there on each gap lies
  // within one loop.
  for (size_t i = 3; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 1);
}

// Notes which calculation steps it was shown.
class CountingObserver : public Quarnel::Bot::V3::CalculationObserver {
 public:
  void Clear() override { ++clears; }
  void SetFullScore(float) override { ++scores; }
  void SetActive(int commandIndex) override { active = commandIndex; }
  // scores counts the calls and ignores the values; active keeps the last index shown and stays -1
  // until a choice is made.
  int clears = 0;
  int scores = 0;
  int active = -1;
};

TEST_F(BotV3Test, CalculationDebugThinksOnTheMainThreadAtOnceAndShowsTheObserver) {
  world.UseWorkers(std::make_unique<ManualWorkerPool>());  // would never finish anything
  BuildSmallBattle();
  BotV3& bot = world.AddBot(BOT);
  // The test keeps its own shared pointer so that it can read the counts afterwards.
  auto observer = std::make_shared<CountingObserver>();
  bot.SetIsCalculationDebugEnabled(true);
  bot.SetCalculationObserver(observer);
  bot.SetBuildings(world.Buildings());
  bot.Initialize();
  ASSERT_TRUE(world.StepUntil([&] { return !world.Sends().empty(); }, 5));
  EXPECT_EQ(world.Submits(), 0u);
  EXPECT_EQ(world.Sends().front().target, "H");
  EXPECT_EQ(observer->clears, 1);
  EXPECT_EQ(observer->scores, 3);  // two attacks and the wait
  EXPECT_GE(observer->active, 0);
}

// ---- deterministic mode

// What a bot match leaves behind: every decision's start, the sends still under way,
// and each building's owner and population.
struct BotMatchRecord {
  // The defaulted comparison goes through all three lists and compares times exactly, with no
  // tolerance, so a single frame's shift makes two records differ.
  std::vector<float> submitTimes;
  std::vector<Send> sends;
  std::vector<std::pair<PlayerType, int>> buildings;
  bool operator==(const BotMatchRecord&) const = default;
};

BotMatchRecord PlayBotMatch(uint64_t seed) {
  BotBattleScene world;
  world.settings.SetDeterministic(true);
  world.UseWorkers(std::make_unique<engine::ThreadWorkerPool>(3));
  world.growth = true;  // populations grow, so timing would show
  world.AddBuilding("Human", {0, 0, 0}, PlayerType::First, 10);
  world.AddBuilding("Second", {8, 0, 0}, PlayerType::Second, 10);
  world.AddBuilding("Third", {0, 8, 0}, PlayerType::Third, 10);
  // Gives neutrals at x = 2, 4, 6 and 8 with populations 3, 5, 7 and 9.
  for (int i = 0; i < 4; ++i)
    world.AddBuilding("N" + std::to_string(i), {2.f + 2 * i, 3, 0}, PlayerType::Neutral, 3 + 2 * i);
  world.settings.SetSeed(seed);  // the bots' own streams start from it
  for (PlayerType side : {PlayerType::Second, PlayerType::Third}) {
    BotV3& bot = world.AddBot(side);
    bot.SetBuildings(world.Buildings());
    bot.Initialize();
  }
  world.StepSeconds(20);
  // The record is made of copies, because the world is local and gone once the function returns.
  BotMatchRecord record{world.Recorder().submitTimes, world.AppliedSends(), {}};
  for (const auto& b : world.buildings) record.buildings.emplace_back(b->Owner(), b->CurrentPopulation());
  return record;
}

TEST(BotV3Deterministic, EveryTaskIsFinishedAtTheFirstPoll) {
  BotBattleScene world;
  world.settings.SetDeterministic(true);
  world.UseWorkers(std::make_unique<engine::ThreadWorkerPool>(2));
  world.AddBuilding("A", {0, 0, 0}, BOT, 20);
  world.AddBuilding("H", {4, 0, 0}, PlayerType::First, 2);
  world.settings.SetSeed(3);
  BotV3& bot = world.AddBot(BOT);
  bot.SetBuildings(world.Buildings());
  bot.Initialize();
  ASSERT_TRUE(world.StepUntil([&] { return world.Submits() == 1; }, 5));
  // One step has to be enough even though real threads do the work: in deterministic mode the poll
  // must not find the task unfinished, whatever the worker's speed.
  world.Step();
  ASSERT_EQ(world.Sends().size(), 1u);
  EXPECT_NEAR(world.Sends().front().time, world.Recorder().submitTimes.front() + FRAME, 1e-4);
}

TEST(BotV3Deterministic, ASeededBotMatchRepeatsExactly) {
  BotMatchRecord first = PlayBotMatch(11);
  BotMatchRecord second = PlayBotMatch(11);
  // These two checks guard the comparison below, since two matches in which nothing happened would
  // also be equal.
  EXPECT_GE(first.submitTimes.size(), 4u);
  EXPECT_FALSE(first.sends.empty());
  EXPECT_EQ(first, second);
  EXPECT_NE(PlayBotMatch(12), first) << "the seed does decide";
}

// The test holds each calculation on its worker for as many frames as it likes, so
// nothing here depends on how fast the worker runs.
TEST(BotV3Threads, PlannerThinksOnAWorkerWhileTheBattleRuns) {
  BotBattleScene world;
  auto owned = std::make_unique<GatedWorkerPool>(2);
  GatedWorkerPool& pool = *owned;
  world.UseWorkers(std::move(owned));
  world.growth = true;
  Building& home = world.AddBuilding("A", {0, 0, 0}, BOT, 20);
  world.AddBuilding("H", {4, 0, 0}, PlayerType::First, 2);
  world.AddBuilding("N", {0, 4, 0}, PlayerType::Neutral, 5);
  world.AddBuilding("M", {4, 4, 0}, PlayerType::Neutral, 8);
  world.settings.SetSeed(5);
  BotV3& bot = world.AddBot(BOT);
  bot.SetBuildings(world.Buildings());
  bot.Initialize();
  const std::thread::id mainThread = std::this_thread::get_id();
  for (int decision = 1; decision <= 4; ++decision) {
    SCOPED_TRACE(decision);
    // Held() reaching 1 means that the calculation has arrived at the pool and is kept back there,
    // so the frames stepped next all pass while the bot is waiting.
    ASSERT_TRUE(world.StepUntil([&] { return pool.Held() == 1; }, 10)) << "a calculation was handed to the pool";
    float thinkingSince = world.Now();
    float population = home.CurrentPopulation();
    world.Step(90);  // the battle goes on while the planner thinks
    EXPECT_GT(world.Now(), thinkingSince);
    EXPECT_NE(home.CurrentPopulation(), population) << "the bot's building kept changing";
    EXPECT_EQ(bot.Stats().Decisions, decision - 1) << "no decision before the worker is done";
    EXPECT_TRUE(bot.IsDeciding());
    // RunNextAndWait returns the id of the thread that ran the calculation. It also waits for the
    // end, so the single step below is sure to find a finished task.
    EXPECT_NE(pool.RunNextAndWait(), mainThread);
    world.Step();  // the next poll takes the result
    EXPECT_EQ(bot.Stats().Decisions, decision);
  }
  EXPECT_FALSE(world.AppliedSends().empty()) << "the decisions were carried out";
  for (const Send& send : world.AppliedSends()) EXPECT_NE(send.source, "H");
  bot.Stop();
}

// ---- carrying decisions out

TEST_F(BotV3Test, AMoveSendsFromEachSourceInTurnWithAPauseAfterEach) {
  BuildSources();
  BotV3& bot = world.AddBot(BOT);
  bot.Move({Named("A"), Named("B"), Named("C")}, Named("T"));
  world.StepSeconds(2);
  std::vector<Send> sends = world.Sends();
  EXPECT_EQ(Sources(sends), (std::vector<std::string>{"A", "B", "C"}));
  // Move is called between frames here, so A's send lands in the next frame's battle
  // step while its pause already runs: the first gap may be one frame short.
  for (float gap : Gaps(sends)) {
    // The default pause lies between 0.1 and 0.5 seconds. The upper bound adds LATE because a
    // pause ends only in the routine step of a later frame.
    EXPECT_GE(gap, 0.1f - FRAME - 1e-4f);
    EXPECT_LE(gap, 0.5f + LATE);
  }
  for (const Send& s : sends) EXPECT_EQ(s.target, "T");
}

TEST_F(BotV3Test, ASourceThatIsTheTargetIsSkippedWithoutAPause) {
  BuildSources();
  BotV3& bot = world.AddBot(BOT);
  // Equal ends of the range remove the randomness, so the gap from A to C can be checked: 0.25
  // when B costs no time, 0.5 if skipping it also paused.
  bot.SetSendingDelay({0.25f, 0.25f});
  bot.Move({Named("A"), Named("B"), Named("C")}, Named("B"));
  world.StepSeconds(2);
  std::vector<Send> sends = world.Sends();
  ASSERT_EQ(Sources(sends), (std::vector<std::string>{"A", "C"}));
  EXPECT_NEAR(Gaps(sends)[0], 0.25f, FRAME + 1e-4);
}

TEST_F(BotV3Test, ASourceCapturedBeforeItsTurnSendsNothing) {
  BuildSources();
  BotV3& bot = world.AddBot(BOT);
  bot.SetSendingDelay({0.25f, 0.25f});
  bot.Move({Named("A"), Named("B"), Named("C")}, Named("T"));
  // Ownership must be looked at when a source's turn comes, not when Move is called: B still
  // belonged to the bot at the call. Its population of 10 stays untouched, and C follows after the
  // one pause.
  Named("B").SetStartOwner(PlayerType::First);  // during A's pause
  world.StepSeconds(2);
  std::vector<Send> sends = world.Sends();
  ASSERT_EQ(Sources(sends), (std::vector<std::string>{"A", "C"}));
  EXPECT_NEAR(Gaps(sends)[0], 0.25f, FRAME + 1e-4);
  EXPECT_EQ(Named("B").CurrentPopulation(), 10);
}

TEST_F(BotV3Test, StopInTheMiddleOfAMoveStopsTheRemainingSends) {
  BuildSources();
  BotV3& bot = world.AddBot(BOT);
  bot.Move({Named("A"), Named("B"), Named("C")}, Named("T"));
  world.Step();  // A's send is carried out in the battle step
  ASSERT_EQ(world.Sends().size(), 1u);
  // Stop has to end a move already under way, not just the decision loop, which was never started
  // here.
  bot.Stop();
  world.StepSeconds(2);
  EXPECT_EQ(Sources(world.Sends()), std::vector<std::string>{"A"});
  EXPECT_EQ(Named("B").CurrentPopulation(), 10);
}

TEST_F(BotV3Test, DecisionsNameBuildingsByIndexAndUnknownOnesAreSkipped) {
  BuildSources();
  BotV3& bot = world.AddBot(BOT);
  bot.SetBuildings(world.Buildings());
  bot.SetSendingDelay({0.1f, 0.1f});
  // A default Decision is a wait and sends nothing. In the next one target 99 is not in the list
  // of four, so the whole move is dropped although source 0 is valid.
  bot.ExecuteDecision(Decision{});  // Wait
  bot.ExecuteDecision(Decision{99, DecisionType::Move, {0}});
  world.StepSeconds(1);
  EXPECT_TRUE(world.Sends().empty());

  // Sources 7 and -1 do not exist and are passed over one by one, while the valid ones keep their
  // listed order: 2 is C, then 0 is A.
  bot.ExecuteDecision(Decision{3, DecisionType::Move, {2, 7, -1, 0}});
  world.StepSeconds(1);
  std::vector<Send> sends = world.Sends();
  EXPECT_EQ(Sources(sends), (std::vector<std::string>{"C", "A"}));
  for (const Send& s : sends) EXPECT_EQ(s.target, "T");
}

TEST_F(BotV3Test, MovesOfSuccessiveDecisionsOverlap) {
  BuildSources();
  BotV3& bot = world.AddBot(BOT);
  bot.SetSendingDelay({0.5f, 0.5f});
  bot.Move({Named("A"), Named("B")}, Named("T"));
  world.Step();
  bot.Move({Named("C")}, Named("T"));
  world.StepSeconds(2);
  // C goes out during A's half-second pause, ahead of B. A second move that waited for the first
  // would give A, B, C, and one that replaced it would lose B.
  EXPECT_EQ(Sources(world.Sends()), (std::vector<std::string>{"A", "C", "B"}));
}

}  // namespace
