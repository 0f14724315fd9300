#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "battle/MovingJob.h"

using engine::Quat;
using engine::Vec3;

namespace {

// The fighters' state a job moves, filled with every case the move tells apart.
struct Fighters {
  std::vector<Vec3> positions, destinations;
  std::vector<Quat> rotations;
  std::vector<float> speeds, tolerances;
  std::vector<uint8_t> alive, arrived, stale;

  explicit Fighters(size_t n)
      : positions(n), destinations(n), rotations(n), speeds(n), tolerances(n), alive(n), arrived(n), stale(n) {}

  MovingJob Job() {
    MovingJob job;
    job.Destinations = destinations.data();
    job.LinearSpeeds = speeds.data();
    job.DeltaTime = 1.f / 60;
    job.Alive = alive.data();
    job.Tolerances = tolerances.data();
    job.Positions = positions.data();
    job.Rotations = rotations.data();
    job.Arrived = arrived.data();
    job.Stale = stale.data();
    return job;
  }
};

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// Groups of four share a kind, so whole groups take the four-at-once path while
// mixed and unusual groups take the one-at-a-time one.
Fighters Mixed(size_t n, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coordinate(-20, 20), small(-1e-3f, 1e-3f), unit(0, 1);
  Fighters f(n);
  for (size_t i = 0; i < n; ++i) {
    unsigned kind = (i / 4) % 11 < 7 ? 0u : static_cast<unsigned>(random() % 9);
    Vec3 p{coordinate(random), coordinate(random), 0};
    Vec3 d{coordinate(random), coordinate(random), 0};
    Quat heading = MovingJob::HeadingOf(d - p);
    Quat r = heading;
    if (unit(random) < 0.5f) r = MovingJob::HeadingOf(d - p + Vec3{small(random), small(random), 0});  // blend
    switch (kind) {
      case 1: d = p; break;                                        // at the destination
      case 2: d = p + Vec3{small(random) * 1e-3f, 0, 0}; break;    // too near to head anywhere
      case 3: d = p + Vec3{-5, 0, 0}; break;                       // straight back along -x
      case 4: d.z = coordinate(random); break;                     // out of the plane
      case 5: r = Quat::Identity(); break;                         // a wide turn
      case 6: r = {0.1f, 0, heading.z, heading.w}; break;          // not about z alone
      case 7: break;                                               // a hole
      case 8: d = p + Vec3{0.3f, 0.1f, 0}; break;                  // arrives
      default: break;
    }
    f.positions[i] = p;
    f.destinations[i] = d;
    f.rotations[i] = r;
    f.speeds[i] = 3 + unit(random);
    f.tolerances[i] = i % 13 == 5 ? -1.f : 0.5f;
    f.alive[i] = kind == 7 ? 0 : 1;
  }
  return f;
}

TEST(MovingJob, AllAtOnceMovesBitForBitAsOneAtATime) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    const size_t n = 4003;  // a ragged end
    Fighters together = Mixed(n, seed), alone = Mixed(n, seed);
    for (int frame = 0; frame < 30; ++frame) {
      together.Job().Execute(0, static_cast<int>(n));
      MovingJob job = alone.Job();
      for (int i = 0; i < static_cast<int>(n); ++i) job.Execute(i, i + 1);
    }
    EXPECT_TRUE(SameBytes(together.positions, alone.positions)) << "seed " << seed;
    EXPECT_TRUE(SameBytes(together.rotations, alone.rotations)) << "seed " << seed;
    EXPECT_TRUE(SameBytes(together.arrived, alone.arrived)) << "seed " << seed;
    EXPECT_TRUE(SameBytes(together.stale, alone.stale)) << "seed " << seed;
    size_t arrivedCount = 0;
    for (uint8_t a : together.arrived) arrivedCount += a;
    EXPECT_GT(arrivedCount, 0u) << "the arrival case is exercised";
  }
}

}  // namespace
