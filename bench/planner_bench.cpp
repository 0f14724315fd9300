// One bot decision on a mid-size battle: 30 buildings, 10 of them the bot's, 20 foreign
// (4,791 commands of 13 steps each with the default preset): without group-to-group
// contact, with it (as the shipped presets play), and with a tower. The goal is a median
// under 5 ms on one core for each. Without towers and contact a command is scored from
// its parts; with them every command is stepped against the reference run of the battle
// with no command (see CommandSimulator).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bot/BotCalculationLogicV3.h"
#include "bot/CommandsGenerator.h"
#include "bot/PathTrack.h"
#include "engine/Random.h"

namespace {

using namespace Quarnel::Bot::V3;

constexpr PlayerType BOT = PlayerType::Second;

// Returns a four-node corridor: a point at each end and, halfWidth in from each, a pair at right
// angles to the line. From (0, 0) to (4, 0) with halfWidth 0.5 the pairs lie at x = 0.5 and x =
// 3.5, with y = 0.5 and -0.5. Ends closer than twice halfWidth would swap the pairs' order;
// distinct buildings stand at least 4 apart.
PathArray StraightPath(engine::Vec3 from, engine::Vec3 to, float halfWidth) {
  engine::Vec3 d = (to - from).Normalized();
  engine::Vec3 across{-d.y * halfWidth, d.x * halfWidth, 0};
  engine::Vec3 near = from + d * halfWidth;
  engine::Vec3 far = to - d * halfWidth;
  return std::make_shared<const std::vector<PathNode>>(std::vector<PathNode>{
      {from, from, {}}, {near + across, near - across, {}}, {far + across, far - across, {}}, {to, to, {}}});
}

// Of the 20 foreign buildings, 1, 4, 7, 10 and 13 go to First, 16 to 28 in steps of three to
// Third, and the other ten are Neutral.
PlayerType OwnerOf(int i) {
  if (i % 3 == 0) return BOT;  // 10 of 30
  if (i % 3 == 1) return i < 15 ? PlayerType::First : PlayerType::Third;
  return PlayerType::Neutral;
}

std::vector<BuildingModel> Buildings() {
  std::vector<BuildingModel> buildings;
  for (int i = 0; i < 30; ++i) {
    BuildingModel b;
    b.Owner = OwnerOf(i);
    // Id equals the index in the vector, which is also how Queries() finds the two ends of a path.
    b.Id = i;
    b.SpawnRate = b.Owner == PlayerType::Neutral ? 0.5f : 1.5f;
    b.SpawnLimit = 60;
    // 7 and 30 share no factor, so the 30 populations all differ, from 5 to 34, and stay below
    // SpawnLimit.
    b.CurrentPopulation = static_cast<float>(5 + (i * 7) % 30);
    b.FighterSpeed = 5;
    b.Position = {static_cast<float>(i % 6) * 4, static_cast<float>(i / 6) * 4, 0};
    b.LastActionTimestamp = -static_cast<float>(i % 4) * 0.2f;
    b.BurstDelay = 0.25f;
    b.BurstWidth = 0.5f;
    buildings.push_back(b);
  }
  return buildings;
}

// Human and third-side armies on their way to the bot's buildings.
std::vector<GroupModel> LiveGroups(const std::vector<BuildingModel>& buildings) {
  std::vector<GroupModel> groups;
  for (int i = 0; i < 8; ++i) {
    // Sources 1 to 22 belong to First or Third and targets 3 to 24 to the bot: with i = 5 a Third
    // army walks from 16 to 18.
    const BuildingModel& from = buildings[static_cast<size_t>(3 * i + 1)];
    const BuildingModel& to = buildings[static_cast<size_t>((3 * i + 3) % 30)];
    GroupModel g;
    g.Owner = from.Owner;
    g.Speed = from.FighterSpeed;
    g.Amount = static_cast<float>(6 + 2 * i);
    g.Path = PathTrack::CentreLine(*StraightPath(from.Position, to.Position, from.BurstWidth));
    g.Source = from.Id;
    g.Target = to.Id;
    g.LastBurstTimestamp = -1;
    g.Init(-0.5f, 0.5f * static_cast<float>(i % 3), from.BurstDelay, from.BurstWidth);
    groups.push_back(g);
  }
  return groups;
}

// Spawn rate and limit depend on the owner alone and repeat the figures in Buildings(), so both
// places must change together.
std::shared_ptr<const LevelQueries> Queries(const std::vector<BuildingModel>& buildings) {
  return std::make_shared<const LevelQueries>(LevelQueries::Capture(
      static_cast<int>(buildings.size()),
      [&buildings](int s, int t) {
        return StraightPath(buildings[static_cast<size_t>(s)].Position, buildings[static_cast<size_t>(t)].Position,
                            buildings[static_cast<size_t>(s)].BurstWidth);
      },
      [](int, PlayerType p) { return StateInfo{p == PlayerType::Neutral ? 0.5f : 1.5f, 60}; }));
}

void Calculate(benchmark::State& bench, bool contact, bool tower = false) {
  std::vector<BuildingModel> buildings = Buildings();
  if (tower) {
    // Building 4 belongs to First. Its neighbours are 4 away, so radius 2 reaches no other
    // building, only paths that pass close by. This must come before start is built from the
    // vector.
    buildings[4].AttackRate = 1;
    buildings[4].AttackRadius = 2;
  }
  State start(buildings, LiveGroups(buildings), 0);
  auto queries = Queries(buildings);
  BotPresetV3 preset;
  preset.SetIsConsiderGroupToGroupIntersection(contact);
  BotCalculationLogicV3 logic;
  logic.SetPreset(preset);
  logic.Initialize(BOT);
  size_t commands = 0;
  engine::Random random;
  // start and queries are built once, outside the timed loop; creating, running, finishing and
  // freeing a calculation are all timed.
  for (auto _ : bench) {
    auto calculation = logic.BeginCalculation(start, queries);
    calculation->Run();
    CalculationResult result = logic.FinishCalculation(*calculation, random);
    benchmark::DoNotOptimize(result);
    commands = calculation->Commands().size();
  }
  bench.counters["commands"] = static_cast<double>(commands);
}

void BM_Calculate_NoContact(benchmark::State& bench) { Calculate(bench, false); }
void BM_Calculate_Contact(benchmark::State& bench) { Calculate(bench, true); }
// Contact stays off, so the difference from BM_Calculate_NoContact is the tower alone.
void BM_Calculate_Tower(benchmark::State& bench) { Calculate(bench, false, true); }

void BM_GenerateCommands(benchmark::State& bench) {
  std::vector<BuildingModel> buildings = Buildings();
  State start(buildings, {}, 0);
  for (auto _ : bench) benchmark::DoNotOptimize(CommandsGenerator::GeneratePossibleCommands(start, BOT, {}));
}

// The median is among the aggregates; with an odd number of repetitions it is the time of one
// actual repetition.
BENCHMARK(BM_Calculate_NoContact)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Calculate_Contact)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Calculate_Tower)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GenerateCommands)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
