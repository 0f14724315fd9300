/*
 * Checks that a scene's two random streams repeat from a seed and stay apart, and that per-scene
 * storage is separate for each type and scene. The stream tests compare drawn numbers or whole
 * generator states, so an extra draw from the wrong stream shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/ParticleBurst.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneLocals.h"
#include "engine/TweenManager.h"

using namespace engine;

namespace {

std::vector<int> Draws(Random& random, int count) {
  std::vector<int> values;
  // The wide range makes it very unlikely that two different streams agree by chance.
  for (int i = 0; i < count; ++i) values.push_back(random.Range(0, 1 << 30));
  return values;
}

TEST(RandomStreams, ASeedRepeatsBothStreamsAndTheyDiffer) {
  Scene a, b;
  a.SeedRandom(11);
  b.SeedRandom(11);
  std::vector<int> simulation = Draws(a.random(), 20);
  std::vector<int> cosmetic = Draws(a.cosmeticRandom(), 20);
  EXPECT_EQ(simulation, Draws(b.random(), 20));
  EXPECT_EQ(cosmetic, Draws(b.cosmeticRandom(), 20));
  EXPECT_NE(simulation, cosmetic);
  b.SeedRandom(12);
  // b starts afresh from seed 12 while a carries on after its first 20 draws.
  EXPECT_NE(Draws(b.random(), 20), Draws(a.random(), 20));
}

TEST(RandomStreams, EffectsDrawOnlyFromTheCosmeticStream) {
  Scene scene;
  scene.SeedRandom(3);
  // These are copies, so they keep the state from before the effects and can be compared with the
  // live generators afterwards.
  const Random simulation = scene.random();
  const Random cosmetic = scene.cosmeticRandom();
  Vec3 position{};
  scene.tweens().Shake([&] { return position; }, [&](Vec3 p) { position = p; }, 0.5f, 1.f, 10);
  ParticleBurst::Spawn(scene, {0, 0, 0}, Color::White(), 12, 0.3f);
  for (int i = 0; i < 10; ++i) scene.Step(0.05f);
  EXPECT_EQ(scene.random(), simulation);
  EXPECT_FALSE(scene.cosmeticRandom() == cosmetic) << "the effects did draw";
}

// Copying takes the full state: the copy's first draw shows what the original will return next.
TEST(RandomStreams, ACopyDrawsAheadWithoutMovingTheOriginal) {
  Random original(5);
  Random copy = original;
  int ahead = copy.Range(0, 1000);
  EXPECT_EQ(original.Range(0, 1000), ahead);
}

// Both counter types have the same layout, so only the type itself can keep their entries apart.
struct Counter {
  int value = 0;
};
struct OtherCounter {
  int value = 0;
};

TEST(SceneLocals, OneEntryPerTypeAndScene) {
  Scene first, second;
  first.Local<Counter>().value = 4;
  EXPECT_EQ(first.Local<Counter>().value, 4) << "the same entry comes back";
  EXPECT_EQ(&first.Local<Counter>(), &first.Local<Counter>());
  EXPECT_EQ(first.Local<OtherCounter>().value, 0) << "each type has its own";
  EXPECT_EQ(second.Local<Counter>().value, 0) << "each scene has its own";
}

}  // namespace
