// Commands put together from the runs of their parts against the literal simulator, on
// crowded battles with contact where most commands have parts that meet nothing of each
// other and the rest share live groups, targets of changed live groups, or their target.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "LiteralPlanner.h"
#include "PlannerTestWorld.h"
#include "bot/CommandSimulator.h"
#include "bot/CommandsGenerator.h"

namespace {

using namespace PlannerTesting;

constexpr PlayerType BOT = PlayerType::Second;

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// A grid of buildings, the bot's among foreign and neutral ones, with armies of two
// sides crossing it towards the bot's buildings and each other's.
TestWorld CrowdedWorld(uint32_t seed) {
  std::mt19937 rng(seed);
  auto real = [&rng](float min, float max) { return std::uniform_real_distribution<float>(min, max)(rng); };
  auto integer = [&rng](int min, int max) { return std::uniform_int_distribution<int>(min, max)(rng); };
  TestWorld w;
  w.CaptureGrowth = [](int id, PlayerType p) {
    return StateInfo{0.5f + 0.1f * static_cast<float>(id % 5) + 0.05f * static_cast<float>(p), 40};
  };
  const PlayerType owners[] = {BOT, PlayerType::First, PlayerType::Neutral, BOT, PlayerType::Third};
  int count = integer(10, 14);
  for (int i = 0; i < count; ++i) {
    PlayerType owner = owners[integer(0, 4)];
    BuildingModel& b =
        w.Add(owner, static_cast<float>(integer(3, 30)), {static_cast<float>(i % 4) * 4 + real(-1, 1),
                                                          static_cast<float>(i / 4) * 4 + real(-1, 1), 0});
    b.SpawnRate = owner == PlayerType::Neutral ? 0.5f : real(0.5f, 2);
    b.FighterSpeed = real(3, 6);
    b.LastActionTimestamp = -real(0, 1);
    b.BurstWidth = real(0.4f, 0.8f);
  }
  int groups = integer(4, 9);
  for (int i = 0; i < groups; ++i) {
    int source = integer(0, count - 1);
    int target = (source + integer(1, count - 1)) % count;
    PlayerType owner = i % 2 == 0 ? PlayerType::First : PlayerType::Third;
    GroupModel& g = w.AddLiveGroup(owner, real(3, 20), source, target, 0);
    g.Init(-real(0, 1), real(0, g.MaxLen() * 0.6f), g.BurstDelay, g.SegmentLen);
  }
  return w;
}

BotPresetV3 ContactPreset(int maxSources, float step) {
  BotPresetV3 p;
  p.SetIsConsiderGroupToGroupIntersection(true);
  p.SetMaxBuildingsMove(maxSources);
  p.SetStepDuration(step);
  p.SetTargetReachedTimeBoost(0.5f);
  p.SetFightersInSegment(3);
  return p;
}

struct Case {
  int MaxSources;
  float Step;
};

class CommandComposerTest : public testing::TestWithParam<Case> {};

// Every score bit for bit, and many commands put together (with four sources, from
// parts themselves put together).
TEST_P(CommandComposerTest, ScoresAsTheLiteralSimulator) {
  int composed = 0;
  int commands = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    TestWorld world = CrowdedWorld(seed);
    State start = world.MakeState();
    auto queries = world.Queries();
    BotPresetV3 preset = ContactPreset(GetParam().MaxSources, GetParam().Step);
    std::vector<Command> generated;
    std::vector<CommandScore> literal = LiteralPlanner(BOT, preset, *queries).ScoreAll(start, &generated);
    CommandSimulator simulator(start, BOT, preset, *queries);
    for (size_t i = 0; i < generated.size(); ++i)
      ASSERT_EQ(Bits(simulator.CalculateCommandScore(generated[i])), Bits(literal[i].Score)) << "command " << i;
    composed += simulator.ComposedCount();
    commands += static_cast<int>(generated.size());
  }
  EXPECT_GT(composed, commands / 10);
}

INSTANTIATE_TEST_SUITE_P(Sources, CommandComposerTest,
                         testing::Values(Case{2, 0.5f}, Case{3, 0.5f}, Case{3, 0.25f}, Case{4, 0.5f}));

// Commands the composer does not take (sources out of order, repeated, or not as they
// are at the start) are played, and a command scored again scores the same.
TEST(CommandComposer, OtherCommandsArePlayedAsUsual) {
  TestWorld world = CrowdedWorld(5);
  State start = world.MakeState();
  auto queries = world.Queries();
  BotPresetV3 preset = ContactPreset(3, 0.5f);
  LiteralPlanner literal(BOT, preset, *queries);
  CommandSimulator simulator(start, BOT, preset, *queries);
  std::vector<Command> commands;
  for (const Command& c : CommandsGenerator::GeneratePossibleCommands(start, BOT, preset)) {
    if (c.Objects.size() < 2) continue;
    Command reversed = c;
    std::swap(reversed.Objects.front(), reversed.Objects.back());
    Command repeated = c;
    repeated.Objects.push_back(c.Objects.front());
    Command changed = c;
    changed.Objects.front().CurrentPopulation += 7;
    for (const Command& other : {c, reversed, repeated, changed}) commands.push_back(other);
    if (commands.size() > 120) break;
  }
  ASSERT_FALSE(commands.empty());
  for (size_t i = 0; i < commands.size(); ++i) {
    float expected = literal.CalculateCommandScore(start, commands[i], preset.TraceDuration(), preset.StepDuration());
    ASSERT_EQ(Bits(simulator.CalculateCommandScore(commands[i])), Bits(expected)) << "command " << i;
  }
  for (size_t i = 0; i < commands.size(); i += 4) {
    float expected = literal.CalculateCommandScore(start, commands[i], preset.TraceDuration(), preset.StepDuration());
    ASSERT_EQ(Bits(simulator.CalculateCommandScore(commands[i])), Bits(expected)) << "again, command " << i;
  }
}

}  // namespace
