// A decision's calculation cut into slices: the same commands and scores, bit for bit,
// however it is cut, and a bot on a pool without threads that spreads its slices over
// frames decides as it would in one go, and lets go of a decision it no longer wants.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BotBattleScene.h"
#include "PlannerTestWorld.h"
#include "bot/BotCalculationLogicV3.h"
#include "bot/SliceBudget.h"
#include "engine/Log.h"
#include "engine/SerialWorkerPool.h"

namespace {

using namespace PlannerTesting;
using BotTesting::BotBattleScene;
using BotTesting::Send;

constexpr PlayerType BOT = PlayerType::Second;

uint32_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Four bot buildings against towers, live groups head-on and one still drawing from its
// source: every kind of work the simulator keeps between commands.
TestWorld CrowdedBattle() {
  TestWorld w;
  w.CaptureGrowth = [](int id, PlayerType p) {
    return StateInfo{0.5f + 0.1f * static_cast<float>(id), 30.f + static_cast<float>(p)};
  };
  const PlayerType owners[] = {BOT, PlayerType::First, BOT, PlayerType::Neutral, PlayerType::Third,
                               BOT, PlayerType::First, BOT, PlayerType::Neutral};
  for (int i = 0; i < 9; ++i) {
    BuildingModel& b = w.Add(owners[i], 6.f + 3.f * static_cast<float>(i),
                             {static_cast<float>(i % 3) * 7.f - 7.f, static_cast<float>(i / 3) * 6.f - 6.f, 0});
    b.SpawnRate = 0.2f * static_cast<float>(i % 4);
    if (i == 1 || i == 4) {
      b.AttackRate = 1.5f;
      b.AttackRadius = 3;
    }
  }
  w.AddLiveGroup(PlayerType::First, 12, 1, 0, 2);
  w.AddLiveGroup(BOT, 9, 0, 1, 3);
  w.AddLiveGroup(PlayerType::Third, 7, 4, 5, 1);
  GroupModel& drawing = w.AddLiveGroup(PlayerType::First, 5, 6, 7, 0.5f);
  drawing.TargetAmount = 8;
  return w;
}

BotPresetV3 BusyPreset(bool contact) {
  BotPresetV3 preset;
  preset.SetMaxBuildingsMove(3);
  preset.SetIsConsiderGroupToGroupIntersection(contact);
  return preset;
}

std::shared_ptr<PlannerCalculation> Begin(const TestWorld& w, const BotPresetV3& preset) {
  BotCalculationLogicV3 logic;
  logic.SetPreset(preset);
  logic.Initialize(BOT);
  return logic.BeginCalculation(w.MakeState(), w.Queries());
}

// Slices until done; returns how many it took.
int RunInSlices(PlannerCalculation& calculation, int budget) {
  int slices = 1;
  while (!calculation.RunSlice(budget)) ++slices;
  return slices;
}

TEST(PlannerSlices, AnyCutGivesTheCommandsAndScoresOfTheWholeRun) {
  TestWorld w = CrowdedBattle();
  for (bool contact : {false, true}) {
    SCOPED_TRACE(contact ? "with contact" : "without contact");
    auto whole = Begin(w, BusyPreset(contact));
    whole->Run();
    ASSERT_FALSE(whole->HasFailed()) << whole->Error();
    const int count = static_cast<int>(whole->Commands().size());
    ASSERT_GT(count, 3 * SliceBudget::FIRST) << "enough commands for many slices";
    for (int budget : {1, 2, 7, SliceBudget::FIRST, count - 1, count, count + 1, 10 * count,
                       std::numeric_limits<int>::max(), 0, -5}) {
      SCOPED_TRACE("budget " + std::to_string(budget));
      auto sliced = Begin(w, BusyPreset(contact));
      int slices = RunInSlices(*sliced, budget);
      int64_t perSlice = std::max(budget, 1);
      EXPECT_EQ(slices, 1 + (count + perSlice - 1) / perSlice) << "one to list the commands, then the scoring";
      ASSERT_TRUE(sliced->IsDone());
      ASSERT_FALSE(sliced->HasFailed()) << sliced->Error();
      ASSERT_EQ(sliced->Commands(), whole->Commands());
      ASSERT_EQ(sliced->Scores().size(), whole->Scores().size());
      for (size_t i = 0; i < whole->Scores().size(); ++i) {
        ASSERT_EQ(sliced->Scores()[i].Index, whole->Scores()[i].Index);
        ASSERT_EQ(Bits(sliced->Scores()[i].Score), Bits(whole->Scores()[i].Score)) << "command " << i;
      }
      EXPECT_TRUE(sliced->RunSlice(budget)) << "a done calculation stays done";
      EXPECT_EQ(sliced->Scores().size(), whole->Scores().size());
    }
  }
}

TEST(PlannerSlices, AFailureInALaterSliceEndsTheCalculationAsAWholeRunWould) {
  TestWorld w = CrowdedBattle();
  auto noPaths = std::make_shared<const LevelQueries>(w.Buildings.size());
  BotCalculationLogicV3 logic;
  logic.SetPreset(BusyPreset(false));
  logic.Initialize(BOT);
  auto whole = logic.BeginCalculation(w.MakeState(), noPaths);
  auto sliced = logic.BeginCalculation(w.MakeState(), noPaths);
  whole->Run();
  RunInSlices(*sliced, 1);
  ASSERT_TRUE(whole->HasFailed());
  EXPECT_EQ(sliced->Error(), whole->Error());
  EXPECT_TRUE(sliced->Commands().empty());
  EXPECT_TRUE(sliced->Scores().empty());
}

TEST(PlannerSlices, TheBudgetAimsAtAQuarterMillisecondASlice) {
  struct Case {
    int commands;
    double took;
    int next;
  };
  const Case cases[] = {
      {8, 0.0, 16},       // too quick to read on a coarse clock: doubles
      {8, 0.1, 16},       {512, 0.0, SliceBudget::MAX}, {SliceBudget::MAX, 0.01, SliceBudget::MAX},
      {8, 0.25, 8},       // on target, and anywhere in the band around it, stays
      {8, 0.4, 8},        {8, 0.2, 8},
      {8, 1.0, 2},        // too slow: scaled down to the target at once
      {8, 7.3, 1},        {1, 50, 1},  // never below one command
      {64, 0.75, 21},     {8, -1, 8},  // a clock that went back changes nothing
      {8, std::numeric_limits<double>::quiet_NaN(), 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.commands) + " commands in " + std::to_string(c.took) + " ms");
    SliceBudget budget;
    while (budget.Commands() < c.commands) budget.Took(0);
    while (budget.Commands() > c.commands) budget.Took(1e9);
    ASSERT_EQ(budget.Commands(), c.commands);
    budget.Took(c.took);
    EXPECT_EQ(budget.Commands(), c.next);
  }
  EXPECT_EQ(SliceBudget().Commands(), SliceBudget::FIRST);
}

// ---- the bot on a pool without threads

class SlicedBot : public ::testing::Test {
 protected:
  explicit SlicedBot(bool acrossFrames = true) {
    auto pool = std::make_unique<engine::SerialWorkerPool>();
    pool->SetSliceAcrossFrames(acrossFrames);
    world.UseWorkers(std::move(pool));
    world.settings.SetSeed(9);
  }

  // Six bot sources and three targets: more commands than one slice scores.
  void BuildBattle(BotBattleScene& w) {
    for (int i = 0; i < 6; ++i) w.AddBuilding("B" + std::to_string(i), {0, 2.f * static_cast<float>(i), 0}, BOT, 12);
    w.AddBuilding("H", {9, 0, 0}, PlayerType::First, 4);
    w.AddBuilding("N", {9, 6, 0}, PlayerType::Neutral, 9);
    w.AddBuilding("M", {9, 12, 0}, PlayerType::Neutral, 30);
  }

  BotV3& StartBot(BotBattleScene& w) {
    BotV3& bot = w.AddBot(BOT);
    bot.SetBuildings(w.Buildings());
    bot.Initialize();
    return bot;
  }

  // A frame of the page: the step, then one slice (a frame with no time left).
  bool Frame() {
    world.Step();
    return world.Recorder().RunSlices([] { return false; });
  }

  BotBattleScene world;
};

TEST_F(SlicedBot, ADecisionSpreadOverFramesIsTheOneMadeInOneGo) {
  BotBattleScene whole;  // the scene's default pool: the decision lands in the next frame
  whole.settings.SetSeed(9);
  BuildBattle(whole);
  BuildBattle(world);
  StartBot(whole);
  BotV3& bot = StartBot(world);
  ASSERT_TRUE(whole.StepUntil([&] { return !whole.AppliedSends().empty(); }, 10));
  ASSERT_TRUE(world.StepUntil([&] { return world.Submits() == 1; }, 10));
  EXPECT_FLOAT_EQ(world.Recorder().submitTimes.front(), whole.Recorder().submitTimes.front());

  int frames = 0;
  while (Frame()) {
    ++frames;
    EXPECT_TRUE(world.AppliedSends().empty()) << "no decision before its last slice";
  }
  EXPECT_GT(frames, 2) << "the decision took several frames";
  EXPECT_EQ(bot.Stats().Decisions, 0);
  world.Step();  // the next poll takes the result
  EXPECT_EQ(bot.Stats().Decisions, 1);
  ASSERT_TRUE(world.StepUntil([&] { return !world.AppliedSends().empty(); }, 1));
  const Send& first = world.AppliedSends().front();
  EXPECT_EQ(first.source, whole.AppliedSends().front().source);
  EXPECT_EQ(first.target, whole.AppliedSends().front().target);
}

TEST_F(SlicedBot, AStoppedBotsDecisionEndsAtItsNextSlice) {
  BuildBattle(world);
  BotV3& bot = StartBot(world);
  ASSERT_TRUE(world.StepUntil([&] { return world.Submits() == 1; }, 10));
  ASSERT_TRUE(Frame());  // in flight
  bot.Stop();  // the match ends
  EXPECT_FALSE(world.Recorder().RunSlices([] { return false; })) << "one slice finds it dropped";
  EXPECT_TRUE(world.Recorder().handles.front().IsDone());
  EXPECT_FALSE(world.Recorder().handles.front().HasFailed());
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_TRUE(world.AppliedSends().empty());
  EXPECT_EQ(bot.Stats().Decisions, 0);

  bot.Initialize();  // the next match decides afresh
  ASSERT_TRUE(world.StepUntil([&] { return world.Submits() == 2; }, 10));
  while (Frame()) {
  }
  world.Step();
  EXPECT_EQ(bot.Stats().Decisions, 1);
  EXPECT_TRUE(world.StepUntil([&] { return !world.AppliedSends().empty(); }, 1));
}

TEST_F(SlicedBot, APausedMatchTakesTheDecisionWhenItGoesOn) {
  BuildBattle(world);
  BotV3& bot = StartBot(world);
  ASSERT_TRUE(world.StepUntil([&] { return world.Submits() == 1; }, 10));
  float pausedAt = world.Now();
  // Paused: the page's frames go on, so do the slices; the battle and the bot hold.
  bool left = true;
  for (int i = 0; i < 200 && left; ++i) {
    world.scene.StepHeld(BotTesting::FRAME);
    left = world.Recorder().RunSlices([] { return false; });
  }
  EXPECT_FALSE(left) << "the calculation finished during the pause";
  EXPECT_EQ(world.Now(), pausedAt);
  EXPECT_EQ(bot.Stats().Decisions, 0);
  EXPECT_TRUE(world.AppliedSends().empty());
  world.Step();
  EXPECT_EQ(bot.Stats().Decisions, 1);
  EXPECT_TRUE(world.StepUntil([&] { return !world.AppliedSends().empty(); }, 1));
  EXPECT_TRUE(bot.IsDeciding());
}

TEST_F(SlicedBot, ADecisionForASideThatDiedSendsNothing) {
  BuildBattle(world);
  BotV3& bot = StartBot(world);
  ASSERT_TRUE(world.StepUntil([&] { return world.Submits() == 1; }, 10));
  ASSERT_TRUE(Frame());
  for (auto& building : world.buildings)
    if (building->Owner() == BOT) building->SetStartOwner(PlayerType::First);
  engine::LogCapture log;
  while (Frame()) {
  }
  for (int i = 0; i < 1000; ++i) Frame();  // more decisions, on a battle with nothing to send from
  EXPECT_GE(bot.Stats().Decisions, 2);
  EXPECT_TRUE(world.AppliedSends().empty());
  EXPECT_FALSE(bot.HasFailed());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Slicing across frames is only for the page's loop: a deterministic run waits for its
// calculation at the first poll as always, and so lands its decision in the next frame.
TEST_F(SlicedBot, ADeterministicBotWaitsForItsSlicesAtTheFirstPoll) {
  world.settings.SetDeterministic(true);
  BuildBattle(world);
  BotV3& bot = StartBot(world);
  ASSERT_TRUE(world.StepUntil([&] { return world.Submits() == 1; }, 10));
  world.Step();
  EXPECT_EQ(bot.Stats().Decisions, 1);
  ASSERT_FALSE(world.Sends().empty());
  EXPECT_NEAR(world.Sends().front().time, world.Recorder().submitTimes.front() + BotTesting::FRAME, 1e-4);
}

}  // namespace
