/*
 * Plays small hand-built worlds through CommandSimulator and checks the state after each step,
 * then the score that comes out. A typical test fills a TestWorld, wraps it in a Sim, calls
 * ExecuteCommand once and TraceState once per step, and reads the outcome from CurrentState. The
 * score tests call CalculateCommandScore instead, which runs the whole trace by itself and reports
 * its parts to an observer. Many expected numbers rest on a step of 0.5 s, a speed of 5 (2.5 per
 * step) and waves of at most five fighters. An empty Command sends nothing, so only what the world
 * already holds is in play.
 */
#include <gtest/gtest.h>

#include "PlannerTestWorld.h"
#include "bot/CommandSimulator.h"

namespace {

using namespace PlannerTesting;

constexpr PlayerType BOT = PlayerType::Second;

// Ids are used as indexes into Buildings(), so they must be in range. The command holds copies of
// the sources, in the order given; pass the state the simulator starts from so that their
// populations agree with it.
Command MoveCommand(const State& state, int target, std::vector<int> sources) {
  Command c{state.Buildings()[static_cast<size_t>(target)], DecisionType::Move, {}};
  for (int id : sources) c.Objects.push_back(state.Buildings()[static_cast<size_t>(id)]);
  return c;
}

// Members are initialised in the order they are declared, so Simulator has to stay last: its
// constructor reads Start and Queries. Finish the world before making a Sim, because the state and
// the queries are made from it here, once.
struct Sim {
  State Start;
  std::shared_ptr<const LevelQueries> Queries;
  CommandSimulator Simulator;
  Sim(const TestWorld& world, BotPresetV3 preset = {})
      : Start(world.MakeState()), Queries(world.Queries()), Simulator(Start, BOT, preset, *Queries) {}
};

// The first wave is min(5, population - 5) and not below zero; the rest follows in waves of up to
// five, one per step here. With 23 fighters 5 leave at once, 18 are still owed, and the group
// grows to 10, 15, 20 and 23. The target is 100 away and the longest case covers 4 x 2.5 = 10, so
// no arrival disturbs the sums.
TEST(CommandSimulatorSend, TheFirstWaveLeavesFiveAtHomeForLaterWaves) {
  struct Case {
    float Population;
    float FirstWave;
    std::vector<float> AmountAfterSteps;
  };
  const Case cases[] = {
      {7, 2, {7, 7}},
      {5, 0, {5, 5}},
      {3, 0, {3, 3}},
      {12, 5, {10, 12, 12}},
      {23, 5, {10, 15, 20, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Population);
    TestWorld w;
    w.Add(BOT, c.Population, {0, 0, 0});
    w.Add(PlayerType::First, 0, {100, 0, 0});
    Sim sim(w);
    sim.Simulator.ExecuteCommand(MoveCommand(sim.Start, 1, {0}));
    State sent = sim.Simulator.CurrentState();
    // The group exists even when its first wave is empty, as with 5 or 3 fighters, so that later
    // steps have something to fill. The assert also guards the index below.
    ASSERT_EQ(sent.Groups().size(), 1u);
    const GroupModel& g = sent.Groups()[0];
    EXPECT_FLOAT_EQ(g.Amount, c.FirstWave);
    // Whoever has not left yet is still owed to the group: of 12 fighters 5 go, so both the amount
    // owed and the population at home are 7.
    EXPECT_FLOAT_EQ(g.TargetAmount, c.Population - c.FirstWave);
    EXPECT_FLOAT_EQ(sent.Buildings()[0].CurrentPopulation, c.Population - c.FirstWave);
    // The send stamps the source even in the cases where no fighter left with the first wave.
    EXPECT_EQ(sent.Buildings()[0].LastActionTimestamp, 0);
    EXPECT_EQ(g.CreationTimestamp, 0);
    EXPECT_EQ(g.Source, 0);
    EXPECT_EQ(g.Target, 1);
    EXPECT_EQ(g.Owner, BOT);
    EXPECT_FLOAT_EQ(g.Speed, 5);
    EXPECT_FLOAT_EQ(g.SegmentLen, 0.5f);
    EXPECT_FLOAT_EQ(g.AccumulatedLen(), 0);
    for (size_t step = 0; step < c.AmountAfterSteps.size(); ++step) {
      sim.Simulator.TraceState();
      State s = sim.Simulator.CurrentState();
      EXPECT_FLOAT_EQ(s.Groups()[0].Amount, c.AmountAfterSteps[step]) << "after step " << step + 1;
      // Fighters only move from the building to the group, so the two always add up to the
      // starting population.
      EXPECT_FLOAT_EQ(s.Buildings()[0].CurrentPopulation + s.Groups()[0].Amount, c.Population);
    }
  }
}

// The delay is only looked at once per step and counts from the wave that really left. A delay of
// 0.75 is over at the step ending at 1.0; the next is due at 1.75 and leaves at 2.0. Counting from
// the planned 0.75 instead would already release at 1.5.
TEST(CommandSimulatorSend, ASourceReleasesOnlyEveryBurstDelay) {
  TestWorld w;
  w.Add(BOT, 20, {0, 0, 0}).BurstDelay = 0.75f;
  w.Add(PlayerType::First, 0, {100, 0, 0});
  Sim sim(w);
  sim.Simulator.ExecuteCommand(MoveCommand(sim.Start, 1, {0}));
  std::vector<float> amounts;
  for (int i = 0; i < 4; ++i) {
    sim.Simulator.TraceState();
    amounts.push_back(sim.Simulator.CurrentState().Groups()[0].Amount);
  }
  EXPECT_EQ(amounts, (std::vector<float>{5, 10, 10, 15}));  // the first wave at once, then waves at 1.0 and 2.0
}

// A group still drawing from its source gets waves only while the source is on its side.
TEST(CommandSimulatorSend, ASourceOfAnotherSideReleasesNothing) {
  for (PlayerType sourceOwner : {BOT, PlayerType::First}) {
    SCOPED_TRACE(static_cast<int>(sourceOwner));
    TestWorld w;
    w.Add(sourceOwner, 20, {0, 0, 0});
    w.Add(PlayerType::Neutral, 0, {100, 0, 0});
    GroupModel& g = w.AddLiveGroup(BOT, 2, 0, 1, 1);
    // Ten owed is more than one wave, so a release shows as exactly five: the group goes from 2 to
    // 7, the debt from 10 to 5 and the source from 20 to 15.
    g.TargetAmount = 10;
    Sim sim(w);
    sim.Simulator.ExecuteCommand(Command{});
    sim.Simulator.TraceState();
    State s = sim.Simulator.CurrentState();
    bool releases = sourceOwner == BOT;
    EXPECT_FLOAT_EQ(s.Groups()[0].Amount, releases ? 7 : 2);
    EXPECT_FLOAT_EQ(s.Groups()[0].TargetAmount, releases ? 5 : 10);
    EXPECT_FLOAT_EQ(s.Buildings()[0].CurrentPopulation, releases ? 15 : 20);
  }
}

// A source that has less than the group still expects sends what it has, and the
// group expects no more than that.
TEST(CommandSimulatorSend, AWaveTakesNoMoreThanTheSourceHas) {
  TestWorld w;
  w.Add(BOT, 3, {0, 0, 0});
  w.Add(PlayerType::Neutral, 0, {100, 0, 0});
  GroupModel& g = w.AddLiveGroup(BOT, 2, 0, 1, 1);
  g.TargetAmount = 10;
  Sim sim(w);
  sim.Simulator.ExecuteCommand(Command{});
  sim.Simulator.TraceState();
  State s = sim.Simulator.CurrentState();
  // The wave is the least of 5, the 10 owed and the 3 at home, so the group has 2 + 3 = 5. The
  // other 7 are written off, so the group does not go on drawing on fighters that turn up in the
  // source later.
  EXPECT_FLOAT_EQ(s.Groups()[0].Amount, 5);
  EXPECT_FLOAT_EQ(s.Groups()[0].TargetAmount, 0);
  EXPECT_FLOAT_EQ(s.Buildings()[0].CurrentPopulation, 0);
  // A wave stamps its source with the time at the end of the step, here 0.5.
  EXPECT_FLOAT_EQ(s.Buildings()[0].LastActionTimestamp, 0.5f);
}

// A live group at the very end of its path arrives in the first step (t = 0.5).
TEST(CommandSimulatorArrival, ReinforcesReducesOrCaptures) {
  struct Case {
    const char* Name;
    PlayerType TargetOwner;
    float Defenders;
    float Attackers;
    PlayerType OwnerAfter;
    float PopulationAfter;
    // What stays in the group after one wave has landed: of 8 attackers 5 go in, beat 2 and hold
    // the building with 3, while the other 3 are still in the group.
    float GroupAfter;
  };
  const Case cases[] = {
      {"3 against 2 captures with 1", PlayerType::First, 2, 3, BOT, 1, 0},
      {"3 against 3 leaves it empty", PlayerType::First, 3, 3, PlayerType::First, 0, 0},
      {"3 friendly reinforce", BOT, 3, 3, BOT, 6, 0},
      {"a wave of 5 at most", PlayerType::Neutral, 2, 8, BOT, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TestWorld w;
    // Rate 1.5 and limit 42 differ from the 0 and 60 of an untouched building, so the checks below
    // can tell whether the capture put them in place.
    w.CaptureGrowth = [](int, PlayerType p) { return StateInfo{p == BOT ? 1.5f : 0, 42}; };
    w.Add(BOT, 0, {0, 0, 0});
    w.Add(c.TargetOwner, c.Defenders, {10, 0, 0});
    // A distance of 1000 is far beyond the 10 between the buildings, which puts the group at the
    // end of its path from the start.
    w.AddLiveGroup(BOT, c.Attackers, 0, 1, 1000);
    // A tower, but far from the path it was reached by: a capture must silence it.
    w.Buildings[1].AttackRate = 3;
    w.Buildings[1].AttackRadius = 0.1f;
    w.Buildings[1].Position = {50, 50, 0};
    Sim sim(w);
    sim.Simulator.ExecuteCommand(Command{});
    sim.Simulator.TraceState();
    State s = sim.Simulator.CurrentState();
    const BuildingModel& after = s.Buildings()[1];
    EXPECT_EQ(after.Owner, c.OwnerAfter);
    EXPECT_FLOAT_EQ(after.CurrentPopulation, c.PopulationAfter);
    EXPECT_FLOAT_EQ(s.Groups()[0].Amount, c.GroupAfter);
    // Landing stamps the building in all four cases, the draw and the reinforcement included. The
    // stamp matters because growth is blocked for a while after it.
    EXPECT_FLOAT_EQ(after.LastActionTimestamp, 0.5f);
    // The owner changes only if attackers are left over. At 3 against 3 the building is empty but
    // still belongs to First, and keeps its growth and its tower.
    bool captured = c.TargetOwner != BOT && c.OwnerAfter == BOT;
    EXPECT_FLOAT_EQ(after.SpawnLimit, captured ? 42 : 60);
    EXPECT_FLOAT_EQ(after.SpawnRate, captured ? 1.5f : 0);
    EXPECT_FLOAT_EQ(after.AttackRate, captured ? 0 : 3);
  }
}

TEST(CommandSimulatorArrival, AnEmptyGroupAtTheEndChangesNothing) {
  TestWorld w;
  w.Add(BOT, 0, {0, 0, 0});
  w.Add(PlayerType::First, 4, {10, 0, 0});
  w.AddLiveGroup(BOT, 0, 0, 1, 1000);
  Sim sim(w);
  sim.Simulator.ExecuteCommand(Command{});
  sim.Simulator.TraceState();
  State s = sim.Simulator.CurrentState();
  // The building is compared as a whole, so a group with nobody in it may not stamp it either,
  // which would hold up its growth.
  EXPECT_EQ(s.Buildings()[1], w.Buildings[1]);
}

// Each arrival meets the result of the one before it, so the order of the list decides who ends up
// with the building. Here 3 - 2 = 1 for the bot, then 4 - 1 = 3 for Third. The other way round
// Third would take it with 4 - 2 = 2 and the bot would end up holding it with 3 - 2 = 1.
TEST(CommandSimulatorArrival, GroupsArrivingTogetherLandInListOrder) {
  TestWorld w;
  w.Add(BOT, 0, {0, 0, 0});
  w.Add(PlayerType::First, 2, {10, 0, 0});
  w.Add(PlayerType::Third, 0, {0, 10, 0});
  w.AddLiveGroup(BOT, 3, 0, 1, 1000);          // captures with 1
  w.AddLiveGroup(PlayerType::Third, 4, 2, 1, 1000);  // then takes it from the bot with 3
  Sim sim(w);
  sim.Simulator.ExecuteCommand(Command{});
  sim.Simulator.TraceState();
  State s = sim.Simulator.CurrentState();
  const BuildingModel& after = s.Buildings()[1];
  EXPECT_EQ(after.Owner, PlayerType::Third);
  EXPECT_FLOAT_EQ(after.CurrentPopulation, 3);
}

// The numbers fit a block of 0.5 s after the last action and a first step that counts growth from
// 0.5 to 1.0. An action at 0.2 blocks until 0.7, which leaves 0.3 s at rate 2, or 0.6 fighters.
// The limit is applied after growth: 59.5 + 1 is cut to 60, and 70 is brought down to it as well.
TEST(CommandSimulatorGrowth, GrowsAfterTheBlockUpToTheLimit) {
  struct Case {
    float Population;
    float LastAction;
    float After;
  };
  const Case cases[] = {
      {10, -10, 11},   // a full step at rate 2
      {10, 0, 11},     // the block at 0 is over by 0.5
      {10, 0.2f, 10.6f},  // blocked until 0.7: 0.3 s of growth
      {10, 0.5f, 10},  // blocked the whole step
      {59.5f, -10, 60},  // capped
      {70, -10, 60},     // above the limit: set back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Population << " blocked at " << c.LastAction);
    TestWorld w;
    BuildingModel& b = w.Add(PlayerType::Neutral, c.Population, {0, 0, 0});
    b.SpawnRate = 2;
    b.LastActionTimestamp = c.LastAction;
    Sim sim(w);
    sim.Simulator.ExecuteCommand(Command{});
    sim.Simulator.TraceState();
    EXPECT_FLOAT_EQ(sim.Simulator.CurrentState().Buildings()[0].CurrentPopulation, c.After);
  }
}

TEST(CommandSimulatorTowers, AHostileTowerThinsSegmentsInRange) {
  struct Case {
    PlayerType TowerOwner;
    float Radius;
    float After;
  };
  const Case cases[] = {
      {PlayerType::First, 3, 9},  // one segment of 10 in range: 2 per second for 0.5 s
      {BOT, 3, 10},               // own tower
      {PlayerType::First, 0.1f, 10},  // out of range
  };
  for (const Case& c : cases) {
    TestWorld w;
    w.Add(BOT, 0, {0, 0, 0});
    w.Add(PlayerType::First, 100, {40, 0, 0});
    // The tower stands 2 to the side of the line between the two buildings, so a radius of 3
    // reaches the group and one of 0.1 cannot.
    BuildingModel& tower = w.Add(c.TowerOwner, 0, {10, 2, 0});
    tower.AttackRate = 2;
    tower.AttackRadius = c.Radius;
    w.AddLiveGroup(BOT, 10, 0, 1, 10);
    Sim sim(w);
    sim.Simulator.ExecuteCommand(Command{});
    sim.Simulator.TraceState();
    EXPECT_FLOAT_EQ(sim.Simulator.CurrentState().Groups()[0].Amount, c.After);
  }
}

// Contact takes the smaller amount from both sides, 10 against 4 leaving 6 and 0, and only if the
// preset asks for it. Each head moves 2.5 in the step, from 7.5 to 10 on its own way, which is the
// middle of the 20 between the buildings.
TEST(CommandSimulatorContact, HostileGroupsThatTouchDestroyEachOther) {
  for (bool consider : {false, true}) {
    SCOPED_TRACE(consider);
    TestWorld w;
    w.Add(BOT, 0, {0, 0, 0});
    w.Add(PlayerType::First, 0, {20, 0, 0});
    w.Add(PlayerType::Third, 0, {0, 20, 0});
    w.AddLiveGroup(BOT, 10, 0, 1, 7.5f);                // heads meet at x = 10 after one step
    w.AddLiveGroup(PlayerType::First, 4, 1, 0, 7.5f);
    w.AddLiveGroup(BOT, 6, 0, 2, 1);                    // same side, elsewhere: untouched
    BotPresetV3 preset;
    preset.SetIsConsiderGroupToGroupIntersection(consider);
    Sim sim(w, preset);
    sim.Simulator.ExecuteCommand(Command{});
    sim.Simulator.TraceState();
    State s = sim.Simulator.CurrentState();
    EXPECT_FLOAT_EQ(s.Groups()[0].Amount, consider ? 6 : 10);
    EXPECT_FLOAT_EQ(s.Groups()[1].Amount, consider ? 0 : 4);
    EXPECT_FLOAT_EQ(s.Groups()[2].Amount, 6);
  }
}

// Records what the debugger would be told.
struct ScoreParts : CalculationObserver {
  // The tests expect -2 for none of these, so a value that was never reported stands out. -1 would
  // not do, as it is the reach time of a run that reaches nothing.
  float ReachTime = -2, Boost = -2, BoostSum = -2, DeltaForce = -2, DeltaBuildings = -2, Full = -2;
  int Steps = 0;
  void DrawStep(float, const std::vector<GroupModel>&, const std::vector<BuildingModel>&) override { ++Steps; }
  void SetReachTime(float reach, float boost, float boostSum) override {
    ReachTime = reach;
    Boost = boost;
    BoostSum = boostSum;
  }
  void SetScores(float force, float, float buildings, float, float, float) override {
    DeltaForce = force;
    DeltaBuildings = buildings;
  }
  void SetFullScore(float score) override { Full = score; }
};

// Bot buildings 0 (40, kept home) and 1 (10, sent); target 2 never captured (100 inside).
TEST(CommandSimulatorScore, ASendToANeutralBuildingCountsDouble) {
  for (PlayerType targetOwner : {PlayerType::Neutral, PlayerType::First}) {
    SCOPED_TRACE(static_cast<int>(targetOwner));
    TestWorld w;
    w.Add(BOT, 40, {0, 10, 0});
    w.Add(BOT, 10, {0, 0, 0});
    w.Add(targetOwner, 100, {3, 0, 0});
    Sim sim(w);
    ScoreParts parts;
    float score = sim.Simulator.CalculateCommandScore(MoveCommand(sim.Start, 2, {1}), &parts);
    // The bot starts with 40 + 10 = 50 and loses the 10 it sends against 100 defenders: (40 - 50)
    // / 50 = -0.2. What the defender loses does not show in this part, as it is the same for a
    // neutral and a hostile target.
    EXPECT_FLOAT_EQ(parts.DeltaForce, -0.2f);
    EXPECT_EQ(score, targetOwner == PlayerType::Neutral ? -0.4f : -0.2f);
    EXPECT_EQ(parts.Full, score);
    EXPECT_EQ(parts.Steps, 13);
    // Scoring the same command again must give the same number, so a run may leave nothing behind
    // in the simulator. This call also has no observer, which must not change the score.
    EXPECT_EQ(sim.Simulator.CalculateCommandScore(MoveCommand(sim.Start, 2, {1})), score);
  }
}

TEST(CommandSimulatorScore, ACaptureOfANeutralBuildingCountsDouble) {
  TestWorld w;
  // No growth after the capture keeps the force at the starting 10, so the whole score comes from
  // the buildings: 1 gained x 0.3 x 2 for a neutral target = 0.6.
  w.CaptureGrowth = [](int, PlayerType) { return StateInfo{0, 60}; };
  w.Add(BOT, 10, {0, 0, 0});
  w.Add(PlayerType::Neutral, 0, {3, 0, 0});
  BotPresetV3 preset;
  preset.SetBuildingsBalanceFactor(0.3f);
  Sim sim(w, preset);
  ScoreParts parts;
  float score = sim.Simulator.CalculateCommandScore(MoveCommand(sim.Start, 1, {0}), &parts);
  EXPECT_EQ(parts.DeltaForce, 0);
  EXPECT_EQ(parts.DeltaBuildings, 1);
  EXPECT_EQ(score, 0.6f);
}

TEST(CommandSimulatorScore, AWaitIsReachedInItsFirstStep) {
  TestWorld w;
  BuildingModel& b = w.Add(BOT, 10, {0, 0, 0});
  b.SpawnRate = 1;
  b.SpawnLimit = 100;
  BotPresetV3 preset;
  preset.SetTargetReachedTimeBoost(0.5f);
  Sim sim(w, preset);
  ScoreParts parts;
  float score = sim.Simulator.CalculateCommandScore(Command{}, &parts);
  // Growth at 1 per second over the 6.5 s of the trace takes 10 to 16.5, a gain of 0.65. The full
  // boost of 1 x 0.5 then adds half of that again, which makes 0.975.
  float plain = (16.5f - 10) / 10;
  EXPECT_EQ(parts.ReachTime, 0);
  EXPECT_EQ(parts.Boost, 1);
  EXPECT_EQ(parts.BoostSum, 0.5f);
  EXPECT_FLOAT_EQ(score, plain + plain * 0.5f);
}

// Speed 5 and steps of 0.5 cover 2.5 a step: a target 4 away is reached in the second step.
TEST(CommandSimulatorScore, ReachingTheTargetEarlyBoostsTheScore) {
  TestWorld w;
  w.CaptureGrowth = [](int, PlayerType) { return StateInfo{0, 60}; };
  w.Add(BOT, 10, {0, 0, 0});
  w.Add(PlayerType::First, 0, {4, 0, 0});
  BotPresetV3 preset;
  preset.SetTargetReachedTimeBoost(2);
  Sim sim(w, preset);
  ScoreParts parts;
  float score = sim.Simulator.CalculateCommandScore(MoveCommand(sim.Start, 1, {0}), &parts);
  // The reach time is the start of the step in which the target is reached, so arriving in the
  // second step counts as 0.5 and the boost is about 0.923. The target was hostile, not neutral,
  // so the one building gained is not doubled.
  float boost = 1 - 0.5f / 6.5f;
  EXPECT_EQ(parts.ReachTime, 0.5f);
  EXPECT_FLOAT_EQ(parts.Boost, boost);
  EXPECT_FLOAT_EQ(score, 1 + boost * 1 * 2);  // deltaForce 0, one building more
}

// With no step to play the score is 0, the observer sees no drawing and the reach time is reported
// as -1.
TEST(CommandSimulatorScore, ANegativeDurationRunsNoStep) {
  TestWorld w;
  w.Add(BOT, 10, {0, 0, 0});
  BotPresetV3 preset;
  preset.SetTraceDuration(-1);
  Sim sim(w, preset);
  ScoreParts parts;
  EXPECT_EQ(sim.Simulator.StepCount(), 0);
  EXPECT_EQ(sim.Simulator.CalculateCommandScore(Command{}, &parts), 0);
  EXPECT_EQ(parts.Steps, 0);
  EXPECT_EQ(parts.ReachTime, -1);
}

TEST(CommandSimulatorSetup, DefaultsRunThirteenSteps) {
  TestWorld w;
  w.Add(BOT, 10, {0, 0, 0});
  Sim sim(w);
  EXPECT_EQ(sim.Simulator.StepCount(), 13);
  sim.Simulator.ExecuteCommand(Command{});
  for (int i = 0; i < 13; ++i) sim.Simulator.TraceState();
  EXPECT_FLOAT_EQ(sim.Simulator.CurrentState().Timestamp(), 6.5f);
}

// The constructor turns down settings it could not run, before any command is played: a step of
// zero, too many steps, and segments without fighters. A group whose source is no building is
// refused there too, with a different exception type.
TEST(CommandSimulatorSetup, RefusesWhatCouldNeverFinishOrResolve) {
  TestWorld w;
  w.Add(BOT, 10, {0, 0, 0});
  w.Add(PlayerType::First, 10, {5, 0, 0});
  State start = w.MakeState();
  auto queries = w.Queries();
  BotPresetV3 zeroStep;
  zeroStep.SetStepDuration(0);
  EXPECT_THROW(CommandSimulator(start, BOT, zeroStep, *queries), std::invalid_argument);
  BotPresetV3 tinyStep;
  // The step itself is an ordinary 1 here; it is the duration of 1e9 that asks for a billion
  // steps.
  tinyStep.SetTraceDuration(1e9f);
  tinyStep.SetStepDuration(1);
  EXPECT_THROW(CommandSimulator(start, BOT, tinyStep, *queries), std::invalid_argument);
  BotPresetV3 noSegments;
  noSegments.SetFightersInSegment(0);
  EXPECT_THROW(CommandSimulator(start, BOT, noSegments, *queries), std::invalid_argument);

  // The group is added with a valid source and only then pointed at -1. The state has to be made
  // anew afterwards, as start was taken before this change.
  w.AddLiveGroup(PlayerType::First, 3, 1, 0, 1).Source = -1;
  State lost = w.MakeState();
  // Written out instead of EXPECT_THROW because the message is checked as well as the type.
  try {
    CommandSimulator simulator(lost, BOT, BotPresetV3{}, *queries);
    FAIL() << "a group from a missing building was accepted";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("Building not exist"), std::string::npos);
  }
}

TEST(CommandSimulatorSetup, ASendWithoutAPathFails) {
  TestWorld w;
  w.Add(BOT, 10, {0, 0, 0});
  w.Add(PlayerType::First, 10, {5, 0, 0});
  State start = w.MakeState();
  // Queries for two buildings but with no path between them. The constructor accepts them; the
  // error only comes when a command needs the path.
  LevelQueries empty(2);
  CommandSimulator simulator(start, BOT, BotPresetV3{}, empty);
  EXPECT_THROW(simulator.CalculateCommandScore(MoveCommand(start, 1, {0})), std::runtime_error);
}

}  // namespace
