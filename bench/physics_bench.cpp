// The fighters' pattern: every collider moves every frame, then each one asks for a
// single contact. Density is kept constant, so ns per query should stay flat from
// 1k to 100k colliders if the broadphase does its job.
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Physics2D.h"

namespace {

constexpr float RADIUS = 0.25f;
constexpr float AREA_PER_COLLIDER = 4.f;  // about a fighter per 2 x 2 units

struct Crowd {
  explicit Crowd(int count) : side(std::sqrt(count * AREA_PER_COLLIDER)) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(0, side), turn(0, 6.2831853f);
    for (int i = 0; i < count; ++i) {
      engine::Vec2 p{coord(rng), coord(rng)};
      ids.push_back(world.AddCircle(i % 2, p, RADIUS, static_cast<uint64_t>(i)));
      positions.push_back(p);
      float a = turn(rng);
      velocities.push_back({std::cos(a) * 0.05f, std::sin(a) * 0.05f});
    }
    world.Rebuild();
  }

  void MoveAll() {
    for (size_t i = 0; i < ids.size(); ++i) {
      engine::Vec2& p = positions[i];
      p += velocities[i];
      if (p.x < 0 || p.x > side) velocities[i].x = -velocities[i].x;
      if (p.y < 0 || p.y > side) velocities[i].y = -velocities[i].y;
      world.SetPosition(ids[i], p);
    }
  }

  int QueryAll() {
    int hits = 0;
    for (size_t i = 0; i < ids.size(); ++i)
      hits += world.OverlapCircle(positions[i], RADIUS, engine::LayerBit(1 - static_cast<int>(i % 2))).has_value();
    return hits;
  }

  float side;
  engine::Physics2D world;
  std::vector<engine::ColliderId> ids;
  std::vector<engine::Vec2> positions;
  std::vector<engine::Vec2> velocities;
};

// Counter shown as time per item.
benchmark::Counter PerItem(double items) {
  return benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A whole frame: move everything, one rebuild, one query per collider.
void BM_Frame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    crowd.MoveAll();
    benchmark::DoNotOptimize(crowd.QueryAll());
  }
  state.counters["per_collider"] = PerItem(static_cast<double>(state.range(0)));
}

// Queries alone on a grid that is already built.
void BM_Query(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(crowd.QueryAll());
  state.counters["per_query"] = PerItem(static_cast<double>(state.range(0)));
}

// Moving everything and rebuilding the grid, without queries.
void BM_MoveAndRebuild(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    crowd.MoveAll();
    crowd.world.Rebuild();
  }
  state.counters["per_collider"] = PerItem(static_cast<double>(state.range(0)));
}

BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Query)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveAndRebuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
