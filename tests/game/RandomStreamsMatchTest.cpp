// Effects draw from the scene's cosmetic stream and never from the simulation's, so
// however many numbers they take, a seeded match plays out the same.
#include <gtest/gtest.h>

#include "SeededMatch.h"
#include "bot/BotSettings.h"
#include "engine/GameObject.h"
#include "engine/ParticleBurst.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"

namespace {

struct MatchCase {
  int level;
  int stage;
  uint64_t seed;
};
// Later stages meet the ladder's bots; first stages always meet the start bot.
constexpr MatchCase MATCHES[] = {{1, 0, 3}, {2, 0, 5}, {3, 1, 8}, {5, 1, 2}, {7, 1, 11}, {9, 1, 7}};

// Takes cosmetic numbers between frames, more on some frames than on others: raw
// draws, a particle burst now and then, and a shake of an object of its own.
class CosmeticNoise {
 public:
  void operator()(SeededMatch& match) {
    engine::Scene& scene = match.World().GetScene();
    if (!_probe) _probe = &scene.CreateGameObject("CosmeticProbe");
    int frame = match.Frames();
    for (int i = 0; i <= frame % 5; ++i) scene.cosmeticRandom().Range(0, 1000);
    if (frame % 11 == 0) engine::ParticleBurst::Spawn(scene, {0, 0, 0}, engine::Color::White(), 6, 0.2f);
    if (frame % 13 == 0) {
      engine::Transform& t = _probe->transform();
      scene.tweens().Shake([&t] { return t.position(); }, [&t](engine::Vec3 p) { t.SetPosition(p); }, 0.3f, 1.f, 10,
                           90, true, false, _probe->Life());
    }
  }

 private:
  engine::Ref<engine::GameObject> _probe;
};

TEST(RandomStreamsMatch, ExtraCosmeticDrawsLeaveEverySeededMatchAsItWas) {
  for (const MatchCase& c : MATCHES) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", stage " << c.stage << ", seed " << c.seed);
    auto plain = SeededMatch::Play(c.level, c.seed, c.stage);
    auto noisy = SeededMatch::Play(c.level, c.seed, c.stage, CosmeticNoise());
    ASSERT_GT(plain.size(), 2u) << "the match ran";
    EXPECT_NE(plain.back()["stop"], -1) << "and ended";
    ASSERT_EQ(noisy.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(noisy[i], plain[i]) << "state line " << i;
  }
}

// The control: the comparison above can fail, because other numbers where play draws
// them do change a match. During a match that is the bots' own streams (the
// simulation's is drawn only around it): here they start one seed further on.
TEST(RandomStreamsMatch, OtherBotNumbersChangeTheMatch) {
  for (const MatchCase& c : MATCHES) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", stage " << c.stage << ", seed " << c.seed);
    auto plain = SeededMatch::Play(c.level, c.seed, c.stage);
    auto drawn = SeededMatch::Play(c.level, c.seed, c.stage, [](SeededMatch& match) {
      if (match.Frames() == 0)
        match.World().GetContainer().Resolve<Quarnel::Bot::V3::BotSettings>()->SetSeed(match.World().Seed() + 1);
    });
    EXPECT_NE(drawn, plain);
  }
}

}  // namespace
