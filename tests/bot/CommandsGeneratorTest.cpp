/*
 * Checks which commands CommandsGenerator offers a side, and in what order: attacks on foreign
 * buildings, then defences of its own, then a single wait at the end. Within attacks and within
 * defences, commands with fewer sources come first. Small worlds are compared command by command
 * through ExpectMoves and ExpectWait, larger ones by count against the number of source
 * combinations. The last test covers the limit that narrows the targets as the human side loses
 * buildings.
 */
#include <gtest/gtest.h>

#include "PlannerTestWorld.h"
#include "bot/CommandsGenerator.h"

namespace {

using namespace PlannerTesting;

constexpr PlayerType BOT = PlayerType::Second;

struct Expected {
  int Target;
  std::vector<int> Sources;
};

// Compares a run of commands starting at from, including the order of the sources within each;
// commands after the run are not looked at. The assert keeps the indexing in range but leaves only
// this helper, so callers that index the list afterwards assert its size themselves.
void ExpectMoves(const std::vector<Command>& commands, size_t from, const std::vector<Expected>& expected) {
  ASSERT_GE(commands.size(), from + expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Command& c = commands[from + i];
    SCOPED_TRACE(from + i);
    EXPECT_EQ(c.Type, DecisionType::Move);
    EXPECT_EQ(c.Subject.Id, expected[i].Target);
    std::vector<int> sources;
    for (const BuildingModel& b : c.Objects) sources.push_back(b.Id);
    EXPECT_EQ(sources, expected[i].Sources);
  }
}

// A wait carries a default building as its subject and no sources, so nothing from the state may
// leak into it.
void ExpectWait(const Command& c) {
  EXPECT_EQ(c.Type, DecisionType::Wait);
  EXPECT_EQ(c.Subject, BuildingModel{});
  EXPECT_TRUE(c.Objects.empty());
}

// Gives one entry per move, so a target attacked by several combinations of sources appears
// several times.
std::vector<int> TargetsOf(const std::vector<Command>& commands) {
  std::vector<int> targets;
  for (const Command& c : commands)
    if (c.Type == DecisionType::Move) targets.push_back(c.Subject.Id);
  return targets;
}

TEST(CommandsGenerator, ABotWithoutBuildingsCanOnlyWait) {
  TestWorld w;
  w.Add(PlayerType::First, 10, {0, 0, 0});
  w.Add(PlayerType::Neutral, 10, {3, 0, 0});
  auto commands = CommandsGenerator::GeneratePossibleCommands(w.MakeState(), BOT, BotPresetV3{});
  ASSERT_EQ(commands.size(), 1u);
  ExpectWait(commands[0]);
}

// Own buildings at ids 1 and 3; foreign ones at 0, 2 and 4.
TEST(CommandsGenerator, TwoOwnAndThreeForeignGiveAttacksThenDefencesThenTheWait) {
  TestWorld w;
  w.Add(PlayerType::Neutral, 10, {0, 0, 0});
  w.Add(BOT, 10, {3, 0, 0});
  w.Add(PlayerType::First, 10, {6, 0, 0});
  w.Add(BOT, 10, {9, 0, 0});
  w.Add(PlayerType::Third, 10, {12, 0, 0});
  auto commands = CommandsGenerator::GeneratePossibleCommands(w.MakeState(), BOT, BotPresetV3{});
  // Three foreign targets take 2 single sources and 1 pair each, which makes 9 attacks; each own
  // building can be helped only by the other, which makes 2 defences; the wait is the twelfth.
  ASSERT_EQ(commands.size(), 12u);
  ExpectMoves(commands, 0,
              {{0, {1}}, {0, {3}}, {2, {1}}, {2, {3}}, {4, {1}}, {4, {3}},  // one source
               {0, {1, 3}}, {2, {1, 3}}, {4, {1, 3}},                      // both sources
               {1, {3}}, {3, {1}}});                                      // defences
  ExpectWait(commands[11]);
  // Subject and sources carry the buildings as they are in the state, not just their ids.
  EXPECT_FLOAT_EQ(commands[0].Objects[0].CurrentPopulation, 10);
  EXPECT_EQ(commands[0].Subject, w.Buildings[0]);
}

TEST(CommandsGenerator, DefencesLeaveOutCombinationsHoldingTheTarget) {
  TestWorld w;
  for (int i = 0; i < 3; ++i) w.Add(BOT, 10, {static_cast<float>(i), 0, 0});
  auto commands = CommandsGenerator::GeneratePossibleCommands(w.MakeState(), BOT, BotPresetV3{});
  // With no foreign building there are no attacks, so the defences start at index 0, the single
  // sources for all three targets before the pairs.
  ASSERT_EQ(commands.size(), 10u);  // 3 x (C(2,1) + C(2,2)) + wait
  ExpectMoves(commands, 0,
              {{0, {1}}, {0, {2}}, {1, {0}}, {1, {2}}, {2, {0}}, {2, {1}}, {0, {1, 2}}, {1, {0, 2}}, {2, {0, 1}}});
  ExpectWait(commands[9]);
}

TEST(CommandsGenerator, MaxBuildingsMoveBoundsTheSourceCount) {
  TestWorld w;
  for (int i = 0; i < 4; ++i) w.Add(BOT, 10, {static_cast<float>(i), 0, 0});
  w.Add(PlayerType::First, 10, {9, 0, 0});
  BotPresetV3 preset;
  preset.SetMaxBuildingsMove(1);
  auto commands = CommandsGenerator::GeneratePossibleCommands(w.MakeState(), BOT, preset);
  // One source at a time gives 4 attacks on the single foreign building, 3 possible helpers for
  // each of the 4 own ones, and the wait: 17.
  EXPECT_EQ(commands.size(), 4u + 4 * 3 + 1);
  for (const Command& c : commands) EXPECT_LE(c.Objects.size(), 1u);

  // With no source allowed there is no move at all, but the wait is still offered.
  preset.SetMaxBuildingsMove(0);
  EXPECT_EQ(CommandsGenerator::GeneratePossibleCommands(w.MakeState(), BOT, preset).size(), 1u);
}

TEST(CommandsGenerator, CountFollowsTheCombinationsFormula) {
  TestWorld w;
  for (int i = 0; i < 30; ++i)
    w.Add(i < 10 ? BOT : (i < 15 ? PlayerType::First : PlayerType::Neutral), 10, {static_cast<float>(i), 0, 0});
  auto commands = CommandsGenerator::GeneratePossibleCommands(w.MakeState(), BOT, BotPresetV3{});
  // The preset's default allows up to three sources. Attacks choose 1, 2 or 3 of 10 own buildings,
  // 175 ways for each of 20 targets; defences choose from the 9 others, 129 ways for each of 10.
  // That is 3500 + 1290 + 1 = 4791.
  EXPECT_EQ(commands.size(), 20u * (10 + 45 + 120) + 10u * (9 + 36 + 84) + 1);
}

// 60 own buildings moving up to 5 at a time would be 5.4 million attacks per target.
TEST(CommandsGenerator, AHugeMapStopsAtTheCommandBudgetWithTheSmallestGroupsFirst) {
  TestWorld w;
  for (int i = 0; i < 80; ++i) w.Add(i < 60 ? BOT : PlayerType::First, 10, {static_cast<float>(i), 0, 0});
  BotPresetV3 preset;
  preset.SetMaxBuildingsMove(5);
  auto commands = CommandsGenerator::GeneratePossibleCommands(w.MakeState(), BOT, preset);
  // The wait comes on top of the budget, so a bot that hits the limit can still choose to do
  // nothing.
  EXPECT_EQ(commands.size(), CommandsGenerator::MAX_COMMANDS + 1);
  EXPECT_EQ(commands.front().Objects.size(), 1u);
  ExpectWait(commands.back());
  // Attacks are generated first and would use up the whole budget here, so half of it has to be
  // set aside for the defences.
  size_t defences = 0;
  for (const Command& c : commands) defences += c.Type == DecisionType::Move && c.Subject.Owner == BOT;
  EXPECT_EQ(defences, CommandsGenerator::MAX_COMMANDS / 2) << "defences keep their half";
}

TEST(CommandsGenerator, AttackSourcesNeverIncludeTheTarget) {
  TestWorld w;
  for (int i = 0; i < 6; ++i) w.Add(i % 2 ? BOT : PlayerType::First, 10, {static_cast<float>(i), 0, 0});
  // The loop runs over defences too, where the target is an own building and could otherwise turn
  // up among its own sources. The wait has no sources and passes through.
  for (const Command& c : CommandsGenerator::GeneratePossibleCommands(w.MakeState(), BOT, BotPresetV3{}))
    for (const BuildingModel& source : c.Objects) {
      EXPECT_NE(source.Id, c.Subject.Id);
      EXPECT_EQ(source.Owner, BOT);
    }
}

// Buildings: 0 neutral, 1 bot, 2 third bot, then `human` buildings of the human side.
TEST(CommandsGenerator, AlivePlayerBuildingsLimitSteersTheTargets) {
  // Only the human side's buildings count towards the limit, not those of Third. With a limit of 2
  // and one human building, adding Third's would give 2 and allow the neutral target, yet no
  // attack is expected.
  struct Case {
    int Limit;
    int Human;
    std::vector<int> Targets;
  };
  const std::vector<Case> cases = {
      {2, 2, {0}},           // down to the limit: neutral buildings only
      {2, 1, {}},            // below it: no attacks at all
      {2, 3, {0, 2, 3, 4, 5}},  // above it: every foreign building
      {-1, 0, {0, 2}},       // no threshold
      {0, 0, {0}},           // a limit of 0 is a real threshold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.Limit << ", human " << c.Human);
    TestWorld w;
    w.Add(PlayerType::Neutral, 10, {0, 0, 0});
    w.Add(BOT, 10, {3, 0, 0});
    w.Add(PlayerType::Third, 10, {6, 0, 0});
    for (int i = 0; i < c.Human; ++i) w.Add(PlayerType::First, 10, {9, static_cast<float>(i), 0});
    BotPresetV3 preset;
    preset.SetAlivePlayerBuildingsLimit(c.Limit);
    auto commands = CommandsGenerator::GeneratePossibleCommands(w.MakeState(), BOT, preset);
    // With one own building there is also just one source to choose, so each target appears once
    // and the lists can be compared directly.
    EXPECT_EQ(TargetsOf(commands), c.Targets);  // one own building: no defences
    ExpectWait(commands.back());
  }
}

}  // namespace
