// The fast simulator against the literal one on seeded random battles: every score bit
// for bit, every step's state, and the decision drawn with the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>

#include "LiteralPlanner.h"
#include "PlannerTestWorld.h"
#include "bot/BotCalculationLogicV3.h"
#include "bot/CommandSimulator.h"
#include "bot/CommandsGenerator.h"
#include "bot/PathTrack.h"
#include "engine/Random.h"

namespace {

using namespace PlannerTesting;

constexpr PlayerType BOT = PlayerType::Second;

struct RandomCase {
  TestWorld World;
  BotPresetV3 Preset;
};

// A quiet battle has no towers, no contact and no group still drawing from its source,
// and crowds its groups onto few targets so that arrivals meet: the planner then scores
// commands from their parts, and this is what puts that to the test.
class CaseMaker {
 public:
  explicit CaseMaker(uint32_t seed, bool quiet = false) : _rng(seed), _quiet(quiet) {}

  RandomCase Make() {
    RandomCase c;
    // The answer differs by building and by new owner, so asking for the wrong one shows up in the
    // compared spawn rates and limits. Building 2 taken by the player of value 5 grows at 0.5 +
    // 0.2 + 0.25 = 0.95, up to 35.
    c.World.CaptureGrowth = [](int id, PlayerType p) {
      return StateInfo{0.5f + 0.1f * static_cast<float>(id) + 0.05f * static_cast<float>(p),
                       30.f + static_cast<float>(p)};
    };
    // Two buildings at least, because AddGroup needs a target other than the source. The buildings
    // come first since groups refer to them by index.
    int count = Int(2, 9);
    for (int i = 0; i < count; ++i) AddBuilding(c.World);
    int groups = Int(0, _quiet ? 8 : 5);
    bool headOn = Chance(0.5f);
    for (int i = 0; i < groups; ++i) AddGroup(c.World, headOn);
    c.Preset = MakePreset();
    // Last, since it overrides the preset and moves buildings that the groups' paths were laid
    // between.
    if (_quiet) Quieten(c);
    return c;
  }

 private:
  int Int(int min, int max) { return std::uniform_int_distribution<int>(min, max)(_rng); }
  float Real(float min, float max) { return std::uniform_real_distribution<float>(min, max)(_rng); }
  bool Chance(float p) { return Real(0, 1) < p; }
  template <typename T>
  T Pick(std::initializer_list<T> values) {
    return *(values.begin() + Int(0, static_cast<int>(values.size()) - 1));
  }

  void AddBuilding(TestWorld& w) {
    PlayerType owner = Pick({PlayerType::Neutral, PlayerType::First, BOT, BOT, PlayerType::Third});
    float population = Chance(0.7f) ? static_cast<float>(Int(0, 40)) : Real(0, 40);
    BuildingModel& b = w.Add(owner, population, {Real(-12, 12), Real(-12, 12), 0});
    if (Chance(0.1f) && w.Buildings.size() > 1) b.Position = w.Buildings[0].Position;  // a zero-length path
    b.SpawnRate = Chance(0.3f) ? 0 : Real(0, 2);
    b.SpawnLimit = Real(20, 60);
    b.FighterSpeed = Real(2, 7);
    b.BurstDelay = Pick({0.25f, 0.3f, 0.6f});
    b.BurstWidth = Real(0.3f, 1.5f);
    // Either 0 or up to a second before it, so the half second after an action in which a building
    // does not grow is met running, partly over and finished.
    b.LastActionTimestamp = Chance(0.3f) ? 0 : -Real(0, 1);
    if (Chance(0.2f)) {
      b.AttackRate = Real(0.5f, 3);
      b.AttackRadius = Real(0.5f, 4);
    }
  }

  // Head-on groups run from foreign buildings to the bot's, against its attacks.
  void AddGroup(TestWorld& w, bool headOn) {
    int count = static_cast<int>(w.Buildings.size());
    int source = Int(0, count - 1);
    // An offset of 1 to count - 1 wraps round without landing on the source: with 4 buildings,
    // source 3 and offset 2 give target 1.
    int target = (source + Int(1, count - 1)) % count;
    // Takes the last bot building that is not the source; if there is none, the random target
    // stays.
    if (headOn) {
      for (int i = 0; i < count; ++i)
        if (w.Buildings[static_cast<size_t>(i)].Owner == BOT && i != source) target = i;
    }
    PlayerType owner = w.Buildings[static_cast<size_t>(source)].Owner;
    // A neutral source always gets another owner for its group. The extra chance makes some groups
    // whose source is held by someone else, which must not draw from it.
    if (owner == PlayerType::Neutral || Chance(0.2f)) owner = Pick({PlayerType::First, BOT, PlayerType::Third});
    GroupModel& g = w.AddLiveGroup(owner, Chance(0.1f) ? 0 : Real(0, 25), source, target, 0);
    // Up to a fifth beyond the path, which Init cuts to its end, so about one group in six starts
    // out already arrived.
    float travelled = Real(0, g.MaxLen() * 1.2f);
    // A creation time of 0 matters: the literal planner's reached-target test looks for groups
    // created at 0, so live groups can pass it too.
    g.Init(Chance(0.2f) ? 0 : -Real(0, 3), travelled, g.BurstDelay, g.SegmentLen);
    if (Chance(0.2f)) {  // still drawing from its source
      g.TargetAmount = Real(0, 15);
      g.LastBurstTimestamp = -Real(0, 1);
    }
  }

  void Quieten(RandomCase& c) {
    c.Preset.SetIsConsiderGroupToGroupIntersection(false);
    for (BuildingModel& b : c.World.Buildings) {
      b.AttackRate = 0;
      b.AttackRadius = 0;
      b.Position = b.Position * 0.3f;  // short paths: sends and live groups arrive together
    }
    for (GroupModel& g : c.World.Groups) {
      g.TargetAmount = 0;
      const BuildingModel& from = c.World.Buildings[static_cast<size_t>(g.Source)];
      const BuildingModel& to = c.World.Buildings[static_cast<size_t>(g.Target)];
      // The buildings have just moved, so the old path no longer joins them. Init must come after
      // the new path, as it measures travel against it.
      g.Path = PathTrack::CentreLine(*StraightPath(from.Position, to.Position, from.BurstWidth));
      g.Init(Chance(0.5f) ? 0 : g.CreationTimestamp, Real(0, 2), g.BurstDelay, g.SegmentLen);
    }
  }

  BotPresetV3 MakePreset() {
    BotPresetV3 p;
    p.SetTraceDuration(Pick({6.f, 3.f, 2.5f, 0.7f}));
    // 0.3 has no exact float value, so adding it up step by step rounds, and both simulators must
    // round alike to end after the same number of steps.
    p.SetStepDuration(Pick({0.5f, 0.25f, 0.3f}));
    p.SetIsConsiderGroupToGroupIntersection(Chance(0.5f));
    p.SetMaxBuildingsMove(Int(1, 3));
    p.SetTargetReachedTimeBoost(Pick({0.f, 0.5f, 2.f}));
    p.SetForcesBalanceFactor(Real(0.5f, 2));
    p.SetBuildingsBalanceFactor(Real(0.5f, 2));
    p.SetFightersInSegment(Pick({1, 3, 10}));
    p.SetAlivePlayerBuildingsLimit(Pick({-1, 1, 2}));
    p.SetCommandInDecisionOrder(Pick({RankWindow{0, 0}, RankWindow{0, 3}, RankWindow{1, 4}}));
    return p;
  }

  std::mt19937 _rng;
  bool _quiet;
};

// Compares more strictly than ==: 0 and -0 differ, and a NaN equals itself when its bits are the
// same.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

void ExpectSameBuildings(const std::vector<BuildingModel>& fast, const std::vector<BuildingModel>& literal) {
  ASSERT_EQ(fast.size(), literal.size());
  for (size_t i = 0; i < fast.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "building " << i);
    EXPECT_EQ(fast[i].Owner, literal[i].Owner);
    EXPECT_EQ(Bits(fast[i].CurrentPopulation), Bits(literal[i].CurrentPopulation));
    EXPECT_EQ(Bits(fast[i].LastActionTimestamp), Bits(literal[i].LastActionTimestamp));
    // From here on the fields are those a capture rewrites, so they catch a takeover with the
    // wrong growth.
    EXPECT_EQ(Bits(fast[i].SpawnRate), Bits(literal[i].SpawnRate));
    EXPECT_EQ(Bits(fast[i].SpawnLimit), Bits(literal[i].SpawnLimit));
    EXPECT_EQ(Bits(fast[i].AttackRate), Bits(literal[i].AttackRate));
  }
}

void ExpectSameGroups(const std::vector<GroupModel>& fast, const std::vector<GroupModel>& literal) {
  ASSERT_EQ(fast.size(), literal.size());
  for (size_t i = 0; i < fast.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "group " << i);
    EXPECT_EQ(Bits(fast[i].Amount), Bits(literal[i].Amount));
    EXPECT_EQ(Bits(fast[i].TargetAmount), Bits(literal[i].TargetAmount));
    EXPECT_EQ(Bits(fast[i].LastBurstTimestamp), Bits(literal[i].LastBurstTimestamp));
    EXPECT_EQ(Bits(fast[i].AccumulatedLen()), Bits(literal[i].AccumulatedLen()));
    EXPECT_EQ(Bits(fast[i].MaxLen()), Bits(literal[i].MaxLen()));
    EXPECT_EQ(fast[i].IsReachedEnd(), literal[i].IsReachedEnd());
  }
}

// The press on a beaten side, the sortie of a full side and the hopeless sends held back after the
// sort are tested on their own (BotCalculationLogicV3Test).
int LiteralChoice(std::vector<CommandScore> scores, const std::vector<Command>& commands, const State& start,
                  RankWindow window, engine::Random& random) {
  // Stable, so equal scores stay in command order and the rank drawn below names the same command
  // on both sides.
  std::stable_sort(scores.begin(), scores.end(),
                   [](const CommandScore& a, const CommandScore& b) { return a.Score > b.Score; });
  scores = BotCalculationLogicV3::PressBeatenSide(std::move(scores), commands, start, BOT);
  scores = BotCalculationLogicV3::GoOutWhenFull(std::move(scores), commands, start, BOT);
  scores = BotCalculationLogicV3::HoldBackHopelessSends(std::move(scores), commands, BOT);
  int c = static_cast<int>(scores.size());
  // The start is held to the last rank and the end to the count, so a window of 1 to 4 over a
  // single score becomes Range(0, 1).
  int rank = random.Range(std::min(window.X, c - 1), std::min(window.Y, c));
  return scores[static_cast<size_t>(rank)].Index;
}

constexpr uint32_t CASES = 300;

TEST(FastSimulationMatchesLiteral, EveryScoreBitForBitAndTheSameDecision) {
  int compared = 0;
  for (uint32_t seed = 1; seed <= 2 * CASES; ++seed) {
    bool quiet = seed > CASES;
    SCOPED_TRACE(testing::Message() << "seed " << seed << (quiet ? " (quiet)" : ""));
    RandomCase c = CaseMaker(seed, quiet).Make();
    State start = c.World.MakeState();
    auto queries = c.World.Queries();
    std::vector<Command> commands;
    std::vector<CommandScore> literal = LiteralPlanner(BOT, c.Preset, *queries).ScoreAll(start, &commands);

    BotCalculationLogicV3 logic;
    logic.SetPreset(c.Preset);
    logic.Initialize(BOT);
    auto calculation = logic.BeginCalculation(start, queries);
    calculation->Run();
    ASSERT_FALSE(calculation->HasFailed()) << calculation->Error();
    // Checked before the scores, because a score refers to its command only by index.
    ASSERT_EQ(calculation->Commands(), commands);
    const std::vector<CommandScore>& fast = calculation->Scores();
    ASSERT_EQ(fast.size(), literal.size());
    for (size_t i = 0; i < fast.size(); ++i) {
      ASSERT_EQ(fast[i].Index, literal[i].Index);
      ASSERT_EQ(Bits(fast[i].Score), Bits(literal[i].Score))
          << "command " << i << ": " << fast[i].Score << " vs " << literal[i].Score;
    }
    compared += static_cast<int>(fast.size());

    // Each side gets its own generator with the same seed: a shared one would have moved on after
    // the first draw.
    engine::Random literalRandom(seed);
    int expected = LiteralChoice(literal, commands, start, c.Preset.CommandInDecisionOrder(), literalRandom);
    engine::Random random(seed);
    CalculationResult result = logic.FinishCalculation(*calculation, random);
    ASSERT_TRUE(result.IsSuccess);
    EXPECT_EQ(result.CommandIndex, expected);
    EXPECT_EQ(result.Result, BotCalculationLogicV3::ConvertToDecision(commands[static_cast<size_t>(expected)]));
  }
  // Guards against cases with hardly any commands: 600 seeds must give more than 5 each on
  // average.
  EXPECT_GT(compared, 3000);
}

TEST(FastSimulationMatchesLiteral, EveryStepOfEveryBuildingAndGroup) {
  for (uint32_t seed = 1; seed <= CASES; seed += 3) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    RandomCase c = CaseMaker(seed).Make();
    State start = c.World.MakeState();
    auto queries = c.World.Queries();
    LiteralPlanner literal(BOT, c.Preset, *queries);
    CommandSimulator fast(start, BOT, c.Preset, *queries);
    std::vector<Command> commands = CommandsGenerator::GeneratePossibleCommands(start, BOT, c.Preset);
    // Spreads at most eight commands over the list: 20 commands give a stride of 3, and 7 of them
    // are run.
    for (size_t i = 0; i < commands.size(); i += 1 + commands.size() / 8) {
      SCOPED_TRACE(testing::Message() << "command " << i);
      State expected = literal.ExecuteCommand(start, commands[i]);
      fast.ExecuteCommand(commands[i]);
      // Compares first and steps afterwards, so step 0 is the state right after the command,
      // before time has moved.
      for (int step = 0; step <= fast.StepCount(); ++step) {
        SCOPED_TRACE(testing::Message() << "after step " << step);
        State actual = fast.CurrentState();
        EXPECT_EQ(Bits(actual.Timestamp()), Bits(expected.Timestamp()));
        ExpectSameBuildings(actual.Buildings(), expected.Buildings());
        ExpectSameGroups(actual.Groups(), expected.Groups());
        // Ends the whole test at the first difference, which later steps would carry along.
        if (HasFailure()) return;
        expected = literal.TraceState(expected, c.Preset.StepDuration());
        fast.TraceState();
      }
    }
  }
}

// The debugger's path steps every building; the score must not depend on it.
TEST(FastSimulationMatchesLiteral, ObservingDoesNotChangeAScore) {
  CalculationObserver silent;
  for (uint32_t seed = 1; seed <= CASES; seed += 7) {
    // The stride of 7 is odd, so seeds switch between odd and even and both kinds of battle are
    // covered.
    RandomCase c = CaseMaker(seed, seed % 2 == 0).Make();
    State start = c.World.MakeState();
    auto queries = c.World.Queries();
    CommandSimulator simulator(start, BOT, c.Preset, *queries);
    for (const Command& command : CommandsGenerator::GeneratePossibleCommands(start, BOT, c.Preset)) {
      // Scored without the observer first and on the same simulator, so this also shows that one
      // run leaves nothing behind for the next.
      float plain = simulator.CalculateCommandScore(command);
      ASSERT_EQ(Bits(simulator.CalculateCommandScore(command, &silent)), Bits(plain)) << "seed " << seed;
    }
  }
}

}  // namespace
