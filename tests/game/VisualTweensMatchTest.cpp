// A building's flourishes (the owner pulse, the strike shake) move and size its look,
// never the building: spawning reads the building's scale for its fighters' size and
// speed. Cutting every flourish short, so the look stops wherever it stood, leaves a
// seeded match as it was.
#include <gtest/gtest.h>

#include "SeededMatch.h"
#include "battle/Building.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"

namespace {

struct MatchCase {
  int level;
  int stage;
  uint64_t seed;
};
constexpr MatchCase MATCHES[] = {{1, 0, 3}, {3, 1, 8}, {5, 1, 2}, {9, 1, 7}};

// Kills every building's flourish a few frames after it starts: a pulse cut short
// leaves the look swollen.
void CutFlourishesShort(SeededMatch& match) {
  if (match.Frames() % 4 != 0) return;
  engine::Scene& scene = match.World().GetScene();
  for (const auto& building : scene.FindObjectsOfType<Building>()) scene.tweens().Kill(building->InstanceId());
}

TEST(VisualTweensMatch, FlourishesCutShortLeaveEverySeededMatchAsItWas) {
  for (const MatchCase& c : MATCHES) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", stage " << c.stage << ", seed " << c.seed);
    auto plain = SeededMatch::Play(c.level, c.seed, c.stage);
    auto cut = SeededMatch::Play(c.level, c.seed, c.stage, CutFlourishesShort);
    ASSERT_GT(plain.size(), 2u) << "the match ran";
    EXPECT_NE(plain.back()["stop"], -1) << "and ended";
    ASSERT_EQ(cut.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(cut[i], plain[i]) << "state line " << i;
  }
}

}  // namespace
