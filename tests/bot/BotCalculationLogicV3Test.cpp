/*
 * Checks the bot's planner from the start state to the decision. BeginCalculation captures the
 * state, the level queries and the preset, Run generates commands and scores each by simulation,
 * possibly on another thread, and FinishCalculation picks one and turns it into a Decision.
 * CalculateNow does all of this in one call. Later tests look at the steps that reorder a ranking:
 * they change places in the list, while a score keeps the index of its command. Expected orders
 * are therefore lists of command indices, best first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <thread>

#include "PlannerTestWorld.h"
#include "bot/BotCalculationLogicV3.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using namespace PlannerTesting;

constexpr PlayerType BOT = PlayerType::Second;

// The preset is set before Initialize. Without an argument the default preset applies.
BotCalculationLogicV3 Planner(BotPresetV3 preset = {}) {
  BotCalculationLogicV3 logic;
  logic.SetPreset(preset);
  logic.Initialize(BOT);
  return logic;
}

// One bot building next to a weak human one and a strong neutral one.
TestWorld SmallBattle() {
  TestWorld w;
  // Ids follow the order of the Add calls: 0 is the bot's building, 1 the human one and 2 the
  // neutral one.
  w.Add(BOT, 20, {0, 0, 0});
  w.Add(PlayerType::First, 2, {4, 0, 0});
  w.Add(PlayerType::Neutral, 50, {0, 4, 0});
  return w;
}

TEST(BotCalculationLogicV3, WithoutOwnBuildingsTheDecisionIsWait) {
  engine::Random random;
  TestWorld w;
  w.Add(PlayerType::First, 10, {0, 0, 0});
  w.Add(PlayerType::Neutral, 10, {5, 0, 0});
  CalculationResult result = Planner().CalculateNow(w.MakeState(), w.Queries(), random);
  ASSERT_TRUE(result.IsSuccess) << result.Error;
  // An empty Decision is the wait. With no building to send from, it is the only command, which is
  // why its index is 0 and the calculation still counts as a success.
  EXPECT_EQ(result.Result, Decision{});
  EXPECT_EQ(result.CommandIndex, 0);
}

TEST(BotCalculationLogicV3, TakesTheBestCommandAndNamesItsBuildings) {
  engine::Random random;
  TestWorld w = SmallBattle();
  auto logic = Planner();
  auto calculation = logic.BeginCalculation(w.MakeState(), w.Queries());
  calculation->Run();
  ASSERT_TRUE(calculation->IsDone());
  ASSERT_FALSE(calculation->HasFailed()) << calculation->Error();
  // One source and two foreign targets give two sends, and the wait is always added as a choice of
  // its own.
  ASSERT_EQ(calculation->Commands().size(), 3u);  // two attacks and the wait
  CalculationResult result = logic.FinishCalculation(*calculation, random);
  ASSERT_TRUE(result.IsSuccess);
  EXPECT_EQ(result.Result.Type, DecisionType::Move);
  EXPECT_EQ(result.Result.Subject, 1);  // the weak human building is captured
  EXPECT_EQ(result.Result.Objects, std::vector<int>{0});
  float best = -std::numeric_limits<float>::infinity();
  for (const CommandScore& s : calculation->Scores()) best = std::max(best, s.Score);
  // CommandIndex points into the scores as generated, not into the ranking, so it can be used
  // directly here.
  EXPECT_EQ(calculation->Scores()[static_cast<size_t>(result.CommandIndex)].Score, best);
}

// Higher scores come first and equal ones keep their order: 2 before 4 at score 1, then 0 before 3
// at 0.5. NaN compares false with every number, so a plain comparison would give a sort no valid
// order, and it needs a place of its own at the end.
TEST(BotCalculationLogicV3, RankingIsStableAndPutsNaNLast) {
  float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<CommandScore> scores = {{0, 0.5f}, {1, nan}, {2, 1}, {3, 0.5f}, {4, 1}, {5, -2}};
  std::vector<int> order;
  for (const CommandScore& s : BotCalculationLogicV3::RankScores(scores)) order.push_back(s.Index);
  EXPECT_EQ(order, (std::vector<int>{2, 4, 0, 3, 5, 1}));
}

TEST(BotCalculationLogicV3, EqualScoresKeepGenerationOrderInTheChoice) {
  engine::Random random;
  TestWorld w;  // two unreachable, equally strong targets: their sends score the same
  w.Add(BOT, 40, {0, 0, 0});  // outnumbers both: no hopeless send
  w.Add(PlayerType::First, 30, {100, 0, 0});
  w.Add(PlayerType::First, 30, {0, 100, 0});
  auto logic = Planner();
  auto calculation = logic.BeginCalculation(w.MakeState(), w.Queries());
  calculation->Run();
  ASSERT_EQ(calculation->Scores().size(), 3u);
  // The targets are 100 away, too far to be reached within the simulated time, so even the wait
  // scores the same as the sends. Only the order of generation can then decide, and it puts the
  // send to building 1 first.
  for (const CommandScore& s : calculation->Scores()) ASSERT_EQ(s.Score, 0);  // nothing arrives, nothing grows
  CalculationResult result = logic.FinishCalculation(*calculation, random);
  EXPECT_EQ(result.CommandIndex, 0);
  EXPECT_EQ(result.Result.Subject, 1);
}

// X is included and Y is not, so 0..3 draws 0, 1 or 2. The result is then kept below the number of
// commands: 2..5 of 2 leaves only rank 1, and 1..4 of 3 leaves 1 and 2. An empty window such as
// 5..5 gives its start, cut down here to the last rank, 2.
TEST(BotCalculationLogicV3, DrawsTheRankFromTheWindow) {
  engine::Random random(12345);
  struct Case {
    RankWindow Window;
    int Count;
    std::set<int> Possible;
  };
  const Case cases[] = {
      {{0, 0}, 10, {0}},
      {{0, 3}, 10, {0, 1, 2}},
      {{0, 3}, 1, {0}},
      {{2, 5}, 2, {1}},
      {{1, 4}, 3, {1, 2}},
      {{5, 5}, 3, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Window.X << ".." << c.Window.Y << " of " << c.Count);
    std::set<int> seen;
    // The seed is fixed, so the 200 draws are the same in each run. The set must match exactly: a
    // rank that is missing fails just like one that is out of range.
    for (int i = 0; i < 200; ++i) seen.insert(BotCalculationLogicV3::DrawRank(c.Window, c.Count, random));
    EXPECT_EQ(seen, c.Possible);
  }
}

TEST(BotCalculationLogicV3, AnEmptyWindowDrawsNothingFromRandom) {
  engine::Random random(7);
  // A copy of the generator's state. Where the window leaves no choice, no number may be used up,
  // or all later draws from the same generator would shift.
  const engine::Random before = random;
  BotCalculationLogicV3::DrawRank({0, 0}, 10, random);
  EXPECT_EQ(random, before);
}

TEST(BotCalculationLogicV3, ConvertsMovesAndWaits) {
  Command move{BuildingModel{}, DecisionType::Move, {}};
  // Ids differ from list positions here, so a conversion that wrote positions would give {0, 1}
  // instead of {2, 0}.
  move.Subject.Id = 4;
  move.Objects.resize(2);
  move.Objects[0].Id = 2;
  move.Objects[1].Id = 0;
  Decision d = BotCalculationLogicV3::ConvertToDecision(move);
  EXPECT_EQ(d.Type, DecisionType::Move);
  EXPECT_EQ(d.Subject, 4);
  EXPECT_EQ(d.Objects, (std::vector<int>{2, 0}));

  Command upgrade = move;
  upgrade.Type = DecisionType::Upgrade;
  // Types other than Move become a wait, even when subject and objects are filled in.
  for (const Command& c : {Command{}, upgrade}) EXPECT_EQ(BotCalculationLogicV3::ConvertToDecision(c), Decision{});
}

TEST(BotCalculationLogicV3, AGroupFromAMissingBuildingFailsTheCalculation) {
  engine::Random random;
  TestWorld w = SmallBattle();
  // The group itself is valid, and only its target is replaced by the id that stands for an
  // unknown building. The error must come back in the result and in the log, not as an exception.
  w.AddLiveGroup(PlayerType::First, 4, 1, 0, 1).Target = -1;
  engine::LogCapture log;
  CalculationResult result = Planner().CalculateNow(w.MakeState(), w.Queries(), random);
  EXPECT_FALSE(result.IsSuccess);
  EXPECT_NE(result.Error.find("Building not exist"), std::string::npos);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BotCalculationLogicV3] Building not exist"));
}

TEST(BotCalculationLogicV3, BrokenInputsFailInsteadOfHanging) {
  engine::Random random;
  TestWorld w = SmallBattle();
  engine::LogCapture log;
  BotPresetV3 noStep;
  // With a step of 0 the simulated time would never advance, so this has to be refused before the
  // simulation loops.
  noStep.SetStepDuration(0);
  EXPECT_FALSE(Planner(noStep).CalculateNow(w.MakeState(), w.Queries(), random).IsSuccess);
  EXPECT_FALSE(Planner().CalculateNow(w.MakeState(), nullptr, random).IsSuccess);
  // Made for three buildings but without a single path, so the failure comes from the first path
  // the planner asks for and not from a null pointer.
  auto noPaths = std::make_shared<const LevelQueries>(3);
  CalculationResult result = Planner().CalculateNow(w.MakeState(), noPaths, random);
  EXPECT_FALSE(result.IsSuccess);
  EXPECT_NE(result.Error.find("No path"), std::string::npos);
  // Each of the three failed calculations logs exactly one error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST(BotCalculationLogicV3, AResultIsReadOnlyOnceDone) {
  engine::Random random;
  TestWorld w = SmallBattle();
  auto logic = Planner();
  auto calculation = logic.BeginCalculation(w.MakeState(), w.Queries());
  engine::LogCapture log;
  EXPECT_FALSE(calculation->IsDone());
  // Finishing early is reported as a failure and does no harm: the same calculation can be run and
  // finished afterwards.
  EXPECT_FALSE(logic.FinishCalculation(*calculation, random).IsSuccess);
  calculation->Run();
  std::vector<CommandScore> first = calculation->Scores();
  calculation->Run();  // a second run changes nothing
  EXPECT_EQ(calculation->Scores(), first);
  EXPECT_TRUE(logic.FinishCalculation(*calculation, random).IsSuccess);
}

TEST(BotCalculationLogicV3, TheCalculationKeepsItsOwnPresetAndState) {
  TestWorld w = SmallBattle();
  auto logic = Planner();
  State start = w.MakeState();
  auto calculation = logic.BeginCalculation(start, w.Queries());
  // The calculation took its copy of the preset in BeginCalculation. With a limit of 0 buildings
  // per move the sends would be missing, so three commands show that the change did not reach it.
  BotPresetV3 changed;
  changed.SetMaxBuildingsMove(0);
  logic.SetPreset(changed);
  calculation->Run();
  EXPECT_EQ(calculation->Commands().size(), 3u);
  // Simulating works on copies, so the start state is the same after the run.
  EXPECT_EQ(calculation->StartState().Buildings(), start.Buildings());
}

TEST(BotCalculationLogicV3, AStoppedBotCanDropTheResultWhileAWorkerRuns) {
  TestWorld w;
  for (int i = 0; i < 12; ++i)
    w.Add(i < 5 ? BOT : PlayerType::First, 20, {static_cast<float>(i % 4) * 5, static_cast<float>(i / 4) * 5, 0});
  // Watches the calculation without keeping it alive.
  std::weak_ptr<PlannerCalculation> watch;
  std::thread worker;
  {
    auto calculation = Planner().BeginCalculation(w.MakeState(), w.Queries());
    watch = calculation;
    // The lambda copies the shared pointer, so the worker is a second owner and the calculation
    // stays valid when the block ends.
    worker = std::thread([calculation] { calculation->Run(); });
  }  // the bot stopped: its pointer is gone, the worker's keeps the work alive
  worker.join();
  // Checked after the join, when the worker's copy is gone as well. Anything still holding the
  // calculation would show here.
  EXPECT_TRUE(watch.expired());
}

TEST(BotCalculationLogicV3, RunsOnAWorkerWithTheSameResultAsOnTheCaller) {
  TestWorld w;
  for (int i = 0; i < 9; ++i)
    w.Add(i < 4 ? BOT : PlayerType::Neutral, 5.f + i, {static_cast<float>(i % 3) * 6, static_cast<float>(i / 3) * 6, 0});
  auto logic = Planner();
  auto here = logic.BeginCalculation(w.MakeState(), w.Queries());
  auto there = logic.BeginCalculation(w.MakeState(), w.Queries());
  here->Run();
  std::thread worker([there] { there->Run(); });
  while (!there->IsDone()) std::this_thread::yield();
  // The scores are read before the join, so they must be complete and visible to this thread as
  // soon as IsDone returns true. They are compared exactly: both runs do the same arithmetic in
  // the same order.
  EXPECT_EQ(there->Scores(), here->Scores());
  worker.join();
}

// Records the order of the debugger's calls.
struct CallLog : CalculationObserver {
  std::vector<std::string> Calls;
  void Clear() override { Calls.push_back("Clear"); }
  void SetNewState(const Command& c) override {
    Calls.push_back(c.Type == DecisionType::Move ? "SetNewState Move" : "SetNewState Wait");
  }
  void SetTarget(int id) override { Calls.push_back("SetTarget " + std::to_string(id)); }
  void SetSource(int id) override { Calls.push_back("SetSource " + std::to_string(id)); }
  int Steps = 0;
  // Consecutive steps are logged once, with their count and the list sizes.
  void DrawStep(float, const std::vector<GroupModel>& groups, const std::vector<BuildingModel>& models) override {
    // Buildings come before groups: "2/1" means two buildings and one group.
    std::string sizes = " " + std::to_string(models.size()) + "/" + std::to_string(groups.size());
    // Looks at the last entry, so some call must have been logged earlier; Clear comes first in a
    // calculation. The search from position 0 tests for a prefix. If the last entry is a step, it
    // is replaced by one with a higher count, and the sizes are those of the newest step.
    Steps = Calls.back().rfind("DrawStep", 0) == 0 ? Steps + 1 : 1;
    if (Steps > 1) Calls.pop_back();
    Calls.push_back("DrawStep x" + std::to_string(Steps) + sizes);
  }
  void SetReachTime(float, float, float) override { Calls.push_back("SetReachTime"); }
  void SetScores(float, float, float, float, float, float) override { Calls.push_back("SetScores"); }
  void SetFullScore(float) override { Calls.push_back("SetFullScore"); }
  void SetActive(int index) override { Calls.push_back("SetActive " + std::to_string(index)); }
};

TEST(BotCalculationLogicV3, TellsTheDebuggerEveryStepInOrder) {
  engine::Random random;
  TestWorld w;
  w.Add(BOT, 20, {0, 0, 0});
  w.Add(PlayerType::First, 2, {4, 0, 0});
  CallLog calls;
  CalculationResult result = Planner().CalculateNow(w.MakeState(), w.Queries(), random, &calls);
  ASSERT_TRUE(result.IsSuccess);
  // Each command is shown in full before the next one starts. Target and source are named only for
  // the send, the wait runs the same 13 steps without a group, and SetActive comes at the very
  // end, when the choice has been made.
  std::vector<std::string> expected = {"Clear",        "SetNewState Move", "SetTarget 1", "SetSource 0",
                                       "DrawStep x13 2/1", "SetReachTime",     "SetScores",   "SetFullScore",
                                       "SetNewState Wait", "DrawStep x13 2/0", "SetReachTime", "SetScores",
                                       "SetFullScore", "SetActive 0"};
  EXPECT_EQ(calls.Calls, expected);
}

}  // namespace

// A bot with 40 and 2 in its buildings against a human side on 1 building.
TestWorld BeatenHuman(float humanPopulation) {
  TestWorld w;
  // Ids are 0 and 1 for the bot, 2 for the human and 3 for the neutral building. The bot has 42 in
  // all, so a quarter of its forces is 10.5.
  w.Add(BOT, 40, {0, 0, 0});
  w.Add(BOT, 2, {2, 0, 0});
  w.Add(PlayerType::First, humanPopulation, {4, 0, 0});
  w.Add(PlayerType::Neutral, 10, {0, 4, 0});
  return w;
}

// Copies the building models out of the state, so the command carries the populations of that
// moment. Changes to the world must be made before the state is taken.
Command Send(const State& state, std::vector<int> sources, int target) {
  Command c;
  c.Type = DecisionType::Move;
  c.Subject = state.Buildings()[static_cast<size_t>(target)];
  for (int s : sources) c.Objects.push_back(state.Buildings()[static_cast<size_t>(s)]);
  return c;
}

TEST(BotCalculationLogicV3, AFinishingBlowOnABeatenSideComesFirst) {
  struct Case {
    const char* name;
    float humanPopulation;
    std::vector<int> expected;  // command indices after the press, best first
  };
  // Ranked: the neutral from the big building, the human from the small one (2 against
  // the human's population), the human from both, the wait.
  const Case cases[] = {
      {"beaten: the first send that outnumbers it moves up", 1, {1, 0, 2, 3}},
      {"beaten, but only both buildings outnumber it", 5, {2, 0, 1, 3}},
      {"not beaten (over a quarter of the bot's forces)", 11, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State start = BeatenHuman(c.humanPopulation).MakeState();
    std::vector<Command> commands = {Send(start, {0}, 3), Send(start, {1}, 2), Send(start, {0, 1}, 2), Command{}};
    // The scores fall from 3 to 0, so before the press the ranking equals the order of the
    // commands.
    std::vector<CommandScore> ranked = {{0, 3}, {1, 2}, {2, 1}, {3, 0}};
    std::vector<int> order;
    for (const CommandScore& s : BotCalculationLogicV3::PressBeatenSide(ranked, commands, start, BOT))
      order.push_back(s.Index);
    EXPECT_EQ(order, c.expected);
  }
}

TEST(BotCalculationLogicV3, AFullSideTakesACapturingSendBeforeWaiting) {
  struct Case {
    const char* name;
    float bigPopulation;  // of the bot's first building; the limit is 60
    std::vector<int> ranked, expected;  // command indices, best first
  };
  // Commands: the neutral (10) from the small building (2, too few), the neutral from the big
  // one, the human (5) from both, the wait.
  const Case cases[] = {
      {"full: the best capturing send moves just ahead of the wait", 60, {0, 3, 2, 1}, {0, 2, 3, 1}},
      {"full, a capturing send already ahead of the wait", 60, {1, 3, 2, 0}, {1, 3, 2, 0}},
      {"a building still growing: nothing moves", 59, {0, 3, 2, 1}, {0, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w = BeatenHuman(5);
    w.Buildings[0].CurrentPopulation = c.bigPopulation;
    // Its population is 2, so a limit of 2 leaves the first building alone to decide whether the
    // side is full.
    w.Buildings[1].SpawnLimit = 2;  // the small building is full too
    State start = w.MakeState();
    std::vector<Command> commands = {Send(start, {1}, 3), Send(start, {0}, 3), Send(start, {0, 1}, 2), Command{}};
    std::vector<CommandScore> ranked;
    // Scores of 0, -1, -2 and -3 follow the given order, so the list is already ranked when it is
    // passed in.
    for (size_t i = 0; i < c.ranked.size(); ++i) ranked.push_back({c.ranked[i], -static_cast<float>(i)});
    std::vector<int> order;
    for (const CommandScore& s : BotCalculationLogicV3::GoOutWhenFull(ranked, commands, start, BOT))
      order.push_back(s.Index);
    EXPECT_EQ(order, c.expected);
  }
}

// A send to a foreign building that does not outnumber it, or of less than a wave (5), goes
// last; the others (reinforcements and the wait among them) keep their order.
TEST(BotCalculationLogicV3, HopelessSendsToAForeignBuildingRankLast) {
  TestWorld w;
  w.Add(BOT, 40, {0, 0, 0});
  w.Add(BOT, 8, {2, 0, 0});
  w.Add(BOT, 3, {0, 2, 0});
  w.Add(PlayerType::First, 5, {4, 0, 0});
  w.Add(PlayerType::Neutral, 10, {0, 4, 0});
  w.Add(PlayerType::First, 2, {4, 4, 0});
  State start = w.MakeState();
  std::vector<Command> commands = {
      Send(start, {2}, 5),     // 0: outnumbers its target, but less than a wave
      Send(start, {1}, 4),     // 1: 8 against 10
      Send(start, {1}, 3),     // 2: 8 against 5
      Send(start, {1, 2}, 4),  // 3: 11 against 10
      Send(start, {2}, 0),     // 4: a reinforcement of 3
      Command{},               // 5: the wait
  };
  std::vector<CommandScore> ranked;
  for (int i = 0; i < 6; ++i) ranked.push_back({i, -static_cast<float>(i)});
  std::vector<int> order;
  for (const CommandScore& s : BotCalculationLogicV3::HoldBackHopelessSends(ranked, commands, BOT))
    order.push_back(s.Index);
  // Commands 0 and 1 go behind the wait and keep their own order there. Command 3 stays because
  // its two sources count together, 8 + 3 = 11 against 10, and command 4 because its target is the
  // bot's own building, where 3 units are not too few.
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5, 0, 1}));
}

TEST(BotCalculationLogicV3, NeutralAndOwnBuildingsAreNeverAFinishingBlow) {
  State start = BeatenHuman(1).MakeState();
  EXPECT_TRUE(BotCalculationLogicV3::IsFinishingBlow(Send(start, {0}, 2), start, BOT));
  // 40 against 10 would capture it, so only the neutral owner rules this send out.
  EXPECT_FALSE(BotCalculationLogicV3::IsFinishingBlow(Send(start, {0}, 3), start, BOT));  // neutral
  EXPECT_FALSE(BotCalculationLogicV3::IsFinishingBlow(Send(start, {0}, 1), start, BOT));  // reinforcing
  EXPECT_FALSE(BotCalculationLogicV3::IsFinishingBlow(Command{}, start, BOT));            // wait
  // Seen from the beaten side, the bot is no beaten side.
  EXPECT_FALSE(BotCalculationLogicV3::IsFinishingBlow(Send(start, {2}, 1), start, PlayerType::First));
}
