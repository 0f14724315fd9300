// A* on the square grid: 256 x 256 cells, 30 % of them blocked at random by
// colliders, from one corner to the other. Target: median under 2 ms on one core
// (taskset -c 2 build/bench/grid_bench --benchmark_repetitions=9), and no allocation
// per expanded node once the first search has sized the tables: "allocs" counts
// every operator new of a search, "expanded" the nodes it took off the open list.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>

#include <benchmark/benchmark.h>

#include "engine/ColliderComponents.h"
#include "engine/Scene.h"
#include "grid/AStarPathfinder.h"
#include "grid/Field.h"
#include "grid/SquaredGrid.h"

namespace {

std::atomic<uint64_t> allocations{0};

}  // namespace

// g++ sees the free() below meet a pointer from operator new once both are inlined
// into a caller; they are a matching pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Quarnel::Pathfinding::AStarPathfinder;
using Quarnel::Pathfinding::Node;

constexpr int SIZE = 256;
constexpr double BLOCKED_SHARE = 0.3;

// The scene with its obstacles, probed once. Seeds are tried in order until the
// corners are joined, so every run measures the same grid.
struct ObstacleField {
  ObstacleField() {
    for (unsigned seed = 1;; ++seed) {
      Build(seed);
      pathfinder = std::make_unique<AStarPathfinder>(engine::Ref<Quarnel::Pathfinding::IGrid>(*grid));
      if (!pathfinder->FindPath(Start(), Target()).IsEmpty()) break;
    }
  }

  void Build(unsigned seed) {
    scene = std::make_unique<engine::Scene>();
    auto& object = scene->CreateGameObject("Grid");
    auto& f = object.AddComponent<Quarnel::Field::Field>();
    f.SetCount({SIZE, SIZE, 1});
    field = &f;
    grid = &object.AddComponent<Quarnel::Pathfinding::SquaredGrid>();
    std::mt19937 random(seed);
    std::bernoulli_distribution blocked(BLOCKED_SHARE);
    for (int c = 0; c < SIZE; ++c)
      for (int r = 0; r < SIZE; ++r) {
        bool corner = (c == 0 && r == 0) || (c == SIZE - 1 && r == SIZE - 1);
        if (blocked(random) && !corner) AddObstacle(c, r);
      }
    grid->GenerateField();
  }

  // Smaller than a cell, so it blocks its own cell and no neighbour.
  void AddObstacle(int column, int row) {
    auto tree = std::make_unique<engine::GameObject>("Rock");
    tree->transform().SetLocalPosition(field->GetWorldFromField(static_cast<float>(column), static_cast<float>(row), 0));
    tree->AddComponent<engine::BoxCollider2D>().size = {0.8f, 0.8f};
    scene->Adopt(std::move(tree));
  }

  static Node Start() { return Node{true, 0, 0}; }
  static Node Target() { return Node{true, SIZE - 1, SIZE - 1}; }

  std::unique_ptr<engine::Scene> scene;
  Quarnel::Field::Field* field = nullptr;
  Quarnel::Pathfinding::SquaredGrid* grid = nullptr;
  std::unique_ptr<AStarPathfinder> pathfinder;
};

ObstacleField& Shared() {
  static ObstacleField field;
  return field;
}

void BM_AStarCornerToCorner(benchmark::State& state) {
  ObstacleField& world = Shared();
  size_t length = 0;
  uint64_t before = allocations.load();
  for (auto _ : state) {
    auto path = world.pathfinder->FindPath(ObstacleField::Start(), ObstacleField::Target());
    length = path.Graph.size();
    benchmark::DoNotOptimize(path);
  }
  double searches = static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(allocations.load() - before) / searches;
  state.counters["expanded"] = world.pathfinder->LastExpandedCount();
  state.counters["length"] = static_cast<double>(length);
}
BENCHMARK(BM_AStarCornerToCorner)->Unit(benchmark::kMillisecond);

void BM_GenerateField(benchmark::State& state) {
  ObstacleField& world = Shared();
  for (auto _ : state) world.grid->GenerateField();
  state.counters["cells"] = SIZE * SIZE;
}
BENCHMARK(BM_GenerateField)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
