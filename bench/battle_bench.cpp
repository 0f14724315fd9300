// One battle frame with many fighters walking between hostile buildings: the moving
// job, collider sync, arrival checks, contact, towers, and the rest of the scene's
// frame. Arrivals, tower kills and contact losses are topped up between frames
// (outside the timing) to keep the count steady.
//
//   BM_BattleFrame/N          lanes of one side each (fighters walk among friends),
//                             everything on one core
//   BM_BattleFrameThreads/N   the same, the moving job on a ThreadWorkerPool
//   BM_BattleFrameHeadOn/N    both sides on every lane, meeting in the middle
//   BM_BattleFrameHeadOnRun/N the same for a fixed 1,200 frames from the start, with
//                             the cost of the first and last 100 frames and the
//                             forces' balance (first side's share) at the end
//   BM_BattleFrameLevel/N     a level-sized map: four sides on a grid of buildings,
//                             lanes 12-24 units long both ways, diagonals crossing
//   BM_MovingJob/N, BM_MovingJobThreads/N   the moving job alone
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "battle/Building.h"
#include "battle/Fighter.h"
#include "battle/FighterMovementSystem.h"
#include "battle/FighterPool.h"
#include "battle/IMatchState.h"
#include "battle/PathHolder.h"
#include "battle/Population.h"
#include "battle/Spawner.h"
#include "battle/Tower.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SerialWorkerPool.h"
#include "engine/threads/ThreadWorkerPool.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float FRAME = 1.f / 60;
constexpr float LANE_LENGTH = 150;
constexpr float LANE_SPACING = 4;
constexpr float WAVE_SPACING = 0.75f;  // a wave length at normal speed
constexpr int FIGHTERS_PER_WAVE = 5;
constexpr int HUGE_POPULATION = 1 << 28;  // targets are worn down, never captured
constexpr float LEVEL_SPACING = 12;        // neighbours 12 apart: lanes of 12, 17 and 24
constexpr int LEVEL_FIGHTERS_PER_ROUTE = 40;
constexpr int HEAD_ON_RUN_FRAMES = 1200;
constexpr int HEAD_ON_RUN_WINDOW = 100;

enum class Layout { Lanes, HeadOn, Level };

class RunningMatch : public IMatchState {
 public:
  bool IsGameStarted() const override { return true; }
};

// One way along a lane: fighters of `side` walking from `from` to `to`.
struct Route {
  Building* from = nullptr;
  Building* to = nullptr;
  PathArray path;    // the whole way, for fighters that start at the sender
  PathArray midway;  // the last two nodes, for fighters placed on the way
  PlayerType side = PlayerType::First;
};

struct Lane {
  Route forward;
  Route back;  // walked only head-on
};

class BattleWorld {
 public:
  BattleWorld(int fighters, engine::WorkerPool* workers, bool headOn = false)
      : BattleWorld(fighters, workers, headOn ? Layout::HeadOn : Layout::Lanes) {}

  BattleWorld(int fighters, engine::WorkerPool* workers, Layout layout)
      : _target(fighters), _headOn(layout == Layout::HeadOn), _level(layout == Layout::Level) {
    engine::Log::SetQuiet(true);
    if (workers) scene.SetWorkers(*workers);
    _container.Bind<IMatchState>(_match);
    _fighterTemplate = std::make_unique<GameObject>("Fighter");
    _prefab = &_fighterTemplate->AddComponent<Fighter>();
    auto systems = std::make_unique<GameObject>("Systems");
    systems->AddComponent<FighterMovementSystem>();
    systems->AddComponent<FighterPool>();
    GameObject& placed = scene.Adopt(std::move(systems), nullptr, &_container);
    movement = placed.GetComponent<FighterMovementSystem>().Get();
    _pool = placed.GetComponent<FighterPool>().Get();
    _container.Bind<FighterMovementSystem>(*movement);
    _container.Bind<FighterPool>(*_pool);
    _levelObject = &scene.CreateGameObject("Level");  // fighters walk under the level, as in the game
    if (_level)
      BuildLevel();
    else
      BuildLanes();
    scene.Step(FRAME);  // first frame: start populations
    if (_level)
      for (Building* building : _buildings) building->GetPopulation()->SetCurrentPopulation(HUGE_POPULATION);
    for (auto& lane : _lanes) {
      lane.forward.from->GetPopulation()->SetCurrentPopulation(HUGE_POPULATION);
      lane.forward.to->GetPopulation()->SetCurrentPopulation(HUGE_POPULATION);
    }
    if (_level)
      FillRoutes();
    else
      FillLanes();
  }

  void Frame() { scene.Step(FRAME); }

  // New waves at the lane starts for every fighter that arrived or fell.
  void TopUp() {
    if (_level) {
      TopUpRoutes();
      return;
    }
    size_t lane = _nextLane;
    while (movement->Count() < _target) {
      Route& r = _headOn && _spawnBack ? _lanes[lane].back : _lanes[lane].forward;
      Spawn(r, r.from->transform().position(), r.path, Spawner::StepOf(movement->Count() % FIGHTERS_PER_WAVE));
      lane = (lane + 1) % _lanes.size();
      if (lane == 0) _spawnBack = !_spawnBack;
    }
    _nextLane = lane;
  }

  // The share of the living fighters that are the first side's.
  double FirstShare() const {
    std::vector<engine::Ref<Fighter>> fighters = movement->Fighters();
    size_t first = 0;
    for (const auto& f : fighters) first += f->Owner() == PlayerType::First ? 1 : 0;
    return fighters.empty() ? 0 : static_cast<double>(first) / static_cast<double>(fighters.size());
  }

  engine::Scene scene;
  FighterMovementSystem* movement = nullptr;

 private:
  Building& AddBuilding(Vec3 position, PlayerType owner, bool tower) {
    auto tree = std::make_unique<GameObject>("Building");
    tree->transform().SetLocalPosition(position);
    tree->AddComponent<Building>().SetPlayerOnStart(owner);
    tree->AddComponent<Population>();
    tree->AddComponent<Spawner>();
    tree->AddComponent<PathHolder>();
    if (tower) tree->AddComponent<Tower>();
    GameObject& placed = scene.Adopt(std::move(tree), nullptr, &_container);
    Building& building = *placed.GetComponent<Building>();
    _buildings.push_back(&building);
    return building;
  }

  static Route MakeRoute(Building& from, Building& to) {
    Route route;
    route.from = &from;
    route.to = &to;
    route.side = from.Owner();
    route.path = std::make_shared<const std::vector<PathNode>>(
        PathHolder::GeneratePath(from.transform().position(), to.transform().position(), 1));
    route.midway = std::make_shared<const std::vector<PathNode>>(route.path->begin() + 2, route.path->end());
    return route;
  }

  void BuildLanes() {
    int lanes = std::max(1, _target / static_cast<int>(LANE_LENGTH / WAVE_SPACING * FIGHTERS_PER_WAVE));
    for (int i = 0; i < lanes; ++i) {
      float y = LANE_SPACING * static_cast<float>(i);
      PlayerType side = i % 2 == 0 ? PlayerType::First : PlayerType::Second;
      PlayerType enemy = i % 2 == 0 ? PlayerType::Second : PlayerType::First;
      Building& a = AddBuilding({0, y, 0}, side, false);
      Building& b = AddBuilding({LANE_LENGTH, y, 0}, enemy, false);
      AddBuilding({LANE_LENGTH / 2, y + 1.5f, 0}, enemy, true);  // a tower by the lane
      _lanes.push_back({MakeRoute(a, b), MakeRoute(b, a)});
    }
  }

  // A square of buildings owned by four sides in turn; each sends to its right and
  // upper neighbours, both diagonals up (which cross) and two to the right, and each
  // way is walked in both directions. About 40 fighters to a way.
  void BuildLevel() {
    int side = std::max(3, static_cast<int>(std::lround(std::sqrt(static_cast<double>(_target) /
                                                                   (LEVEL_FIGHTERS_PER_ROUTE * 10.0)))));
    std::vector<Building*> grid;
    for (int row = 0; row < side; ++row)
      for (int column = 0; column < side; ++column) {
        auto owner = static_cast<PlayerType>(1 + (row + column) % 4);
        Vec3 at{LEVEL_SPACING * static_cast<float>(column), LEVEL_SPACING * static_cast<float>(row), 0};
        grid.push_back(&AddBuilding(at, owner, (row * side + column) % 5 == 2));
      }
    auto at = [&](int row, int column) -> Building* {
      return row >= 0 && column >= 0 && row < side && column < side ? grid[static_cast<size_t>(row * side + column)]
                                                                   : nullptr;
    };
    const int offsets[][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}, {0, 2}};
    for (int row = 0; row < side; ++row)
      for (int column = 0; column < side; ++column)
        for (const auto& offset : offsets)
          if (Building* to = at(row + offset[0], column + offset[1])) {
            Building* from = at(row, column);
            _routes.push_back(MakeRoute(*from, *to));
            _routes.push_back(MakeRoute(*to, *from));
          }
  }

  // Fighters spread evenly along every way, waves of five abreast.
  void FillRoutes() {
    int perRoute = std::max(1, _target / static_cast<int>(_routes.size()));
    int placed = 0;
    for (int k = 0; placed < _target; ++k)
      for (Route& route : _routes) {
        if (placed >= _target) break;
        float step = Spawner::StepOf(k % FIGHTERS_PER_WAVE);
        float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(perRoute + 1);
        Vec3 start = (*route.path)[1].GetPointByStep(step);
        Vec3 end = (*route.path)[2].GetPointByStep(step);
        Spawn(route, Vec3::Lerp(start, end, std::min(t, 0.95f)), route.midway, step);
        ++placed;
      }
  }

  void TopUpRoutes() {
    while (movement->Count() < _target) {
      Route& r = _routes[_nextLane];
      Spawn(r, r.from->transform().position(), r.path, Spawner::StepOf(movement->Count() % FIGHTERS_PER_WAVE));
      _nextLane = (_nextLane + 1) % _routes.size();
    }
  }

  // Waves spread along every lane, as if sent over the last minute; head-on, each
  // side holds the half of the lane next to its own building.
  void FillLanes() {
    int placed = 0;
    for (float along = 2; placed < _target && along < LANE_LENGTH - 2; along += WAVE_SPACING)
      for (Lane& lane : _lanes) {
        bool back = _headOn && along > LANE_LENGTH / 2;
        Route& route = back ? lane.back : lane.forward;
        float fromStart = back ? LANE_LENGTH - along : along;
        for (int j = 0; j < FIGHTERS_PER_WAVE && placed < _target; ++j, ++placed) {
          float step = Spawner::StepOf(j);
          Vec3 start = (*route.path)[1].GetPointByStep(step);
          Vec3 end = (*route.path)[2].GetPointByStep(step);
          Spawn(route, Vec3::Lerp(start, end, (fromStart - 1) / (LANE_LENGTH - 2)), route.midway, step);
        }
      }
  }

  void Spawn(Route& route, Vec3 position, const PathArray& path, float step) {
    auto fighter = _pool->Get(*_prefab, _levelObject, position, engine::Quat::Identity());
    fighter->Init(route.side, engine::Ref<Building>(*route.to), step, path, 1, Fighter::NORMAL_SPEED);
  }

  int _target;
  bool _headOn;
  bool _level;
  bool _spawnBack = false;
  RunningMatch _match;
  engine::Container _container;
  std::unique_ptr<GameObject> _fighterTemplate;
  Fighter* _prefab = nullptr;
  FighterPool* _pool = nullptr;
  GameObject* _levelObject = nullptr;
  std::vector<Building*> _buildings;
  std::vector<Lane> _lanes;
  std::vector<Route> _routes;  // the level's ways
  size_t _nextLane = 0;
};

void ReportPerFighter(benchmark::State& state, int fighters) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * fighters);
  state.counters["per_fighter"] = benchmark::Counter(static_cast<double>(state.iterations()) * fighters,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunFrames(benchmark::State& state, engine::WorkerPool* workers, Layout layout = Layout::Lanes) {
  const int fighters = static_cast<int>(state.range(0));
  BattleWorld world(fighters, workers, layout);
  for (int i = 0; i < 10; ++i) {  // settle: first arrivals, towers, grid sizing
    world.Frame();
    world.TopUp();
  }
  for (auto _ : state) {
    world.Frame();
    state.PauseTiming();
    world.TopUp();
    state.ResumeTiming();
  }
  ReportPerFighter(state, fighters);
}

void BM_BattleFrame(benchmark::State& state) { RunFrames(state, nullptr); }

void BM_BattleFrameThreads(benchmark::State& state) {
  engine::ThreadWorkerPool workers;
  RunFrames(state, &workers);
}

void BM_BattleFrameHeadOn(benchmark::State& state) { RunFrames(state, nullptr, Layout::HeadOn); }

void BM_BattleFrameLevel(benchmark::State& state) { RunFrames(state, nullptr, Layout::Level); }

// Head-on from the first frame for a fixed run: whether a frame costs more as the
// run goes on shows as late_ns above early_ns.
void BM_BattleFrameHeadOnRun(benchmark::State& state) {
  const int fighters = static_cast<int>(state.range(0));
  BattleWorld world(fighters, nullptr, Layout::HeadOn);
  using Clock = std::chrono::steady_clock;
  double early = 0, late = 0;
  int frame = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    world.Frame();
    double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    if (frame < HEAD_ON_RUN_WINDOW) early += ns;
    if (frame >= HEAD_ON_RUN_FRAMES - HEAD_ON_RUN_WINDOW) late += ns;
    ++frame;
    state.PauseTiming();
    world.TopUp();
    state.ResumeTiming();
  }
  ReportPerFighter(state, fighters);
  double perFighterFrame = static_cast<double>(HEAD_ON_RUN_WINDOW) * fighters;
  state.counters["early_ns"] = early / perFighterFrame;
  state.counters["late_ns"] = late / perFighterFrame;
  state.counters["first_share"] = world.FirstShare();
}

// The moving job alone over the fighters of a world, on the given pool.
void RunMovingJob(benchmark::State& state, engine::WorkerPool& workers) {
  const int fighters = static_cast<int>(state.range(0));
  BattleWorld world(fighters, nullptr);
  std::vector<engine::Ref<Fighter>> refs = world.movement->Fighters();
  const size_t n = refs.size();
  std::vector<Vec3> positions(n), destinations(n);
  std::vector<engine::Quat> rotations(n);
  std::vector<float> speeds(n, Fighter::NORMAL_SPEED), tolerances(n, 0.5f);
  std::vector<uint8_t> alive(n, 1), arrived(n, 0);
  std::vector<engine::Transform*> transforms(n);
  for (size_t i = 0; i < n; ++i) {
    transforms[i] = &refs[i]->transform();
    positions[i] = refs[i]->transform().position();
    destinations[i] = refs[i]->GetWaypoint();
  }
  MovingJob job;
  job.Destinations = destinations.data();
  job.LinearSpeeds = speeds.data();
  job.DeltaTime = FRAME;
  job.Transforms = transforms.data();
  job.Alive = alive.data();
  job.Tolerances = tolerances.data();
  job.Positions = positions.data();
  job.Rotations = rotations.data();
  job.Arrived = arrived.data();
  for (auto _ : state) {
    workers.ParallelFor(static_cast<int>(n), FighterMovementSystem::MIN_BATCH,
                        [&job](int begin, int end) { job.Execute(begin, end); });
    benchmark::ClobberMemory();
  }
  ReportPerFighter(state, fighters);
}

void BM_MovingJob(benchmark::State& state) {
  engine::SerialWorkerPool workers;
  RunMovingJob(state, workers);
}

void BM_MovingJobThreads(benchmark::State& state) {
  engine::ThreadWorkerPool workers;
  RunMovingJob(state, workers);
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BattleFrameThreads)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BattleFrameHeadOn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BattleFrameHeadOnRun)->Arg(100000)->Iterations(HEAD_ON_RUN_FRAMES)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BattleFrameLevel)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MovingJob)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MovingJobThreads)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
