// The vibration switch and the three patterns.
#include <gtest/gtest.h>

#include "engine/MemoryPrefs.h"
#include "engine/Scene.h"
#include "ui/VibrationManager.h"

namespace {

class CountingHaptics : public engine::IHaptics {
 public:
  void Play(engine::HapticPulse pulse) override {
    // Every pulse other than Peek is counted as a pop.
    pulse == engine::HapticPulse::Peek ? ++peeks : ++pops;
  }
  int peeks = 0, pops = 0;
};

struct Vibration {
  explicit Vibration(std::optional<int> stored = std::nullopt) {
    // Written before the manager is built, so the value is there however early the manager reads
    // it.
    if (stored) prefs.SetInt(VibrationManager::IS_ON_STR, *stored);
    manager = std::make_unique<VibrationManager>(prefs, scene, &haptics);
  }
  void Run(float seconds) {
    // Steps of 0.01 s, rounded to the nearest count: 0.25 s gives 25 steps.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) scene.Step(0.01f);
  }
  engine::MemoryPrefs prefs;
  engine::Scene scene;
  CountingHaptics haptics;
  std::unique_ptr<VibrationManager> manager;
};

}  // namespace

TEST(VibrationManager, OnlyAStoredOneOrNothingMeansOn) {
  EXPECT_TRUE(Vibration().manager->IsOn());
  EXPECT_TRUE(Vibration(1).manager->IsOn());
  EXPECT_FALSE(Vibration(0).manager->IsOn());
  // A stored 2 reads as off, so the test is for exactly 1 and not for any nonzero value.
  EXPECT_FALSE(Vibration(2).manager->IsOn());
}

TEST(VibrationManager, SwitchingStoresTheValueAndSilencesEveryPattern) {
  Vibration v;
  v.manager->Switch();
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(v.prefs.GetInt(VibrationManager::IS_ON_STR, -1), 0);
  v.manager->VibratePeek();
  v.manager->VibratePop();
  v.manager->VibrateNope();
  // Half a second is long enough for the delayed second peek of the nope pattern, which must stay
  // silent too.
  v.Run(0.5f);
  EXPECT_EQ(v.haptics.peeks + v.haptics.pops, 0);
  v.manager->SetIsOn(true);
  EXPECT_EQ(v.prefs.GetInt(VibrationManager::IS_ON_STR, -1), 1);
  v.manager->VibratePop();
  EXPECT_EQ(v.haptics.pops, 1);
  EXPECT_EQ(v.manager->Played().at("pop"), 1);
}

TEST(VibrationManager, StrikesWithinAPeekCooldownGiveOnePulse) {
  Vibration v;
  // Moves the time away from zero, so the first strike does not depend on how the cooldown treats
  // a scene that has just begun.
  v.Run(1);
  // The strikes fall at 0, 0.02, 0.04, 0.06 and 0.08 s, and only the first gives a pulse.
  for (int i = 0; i < 5; ++i) {
    v.manager->VibratePeekTimeout();
    v.Run(0.02f);
  }
  EXPECT_EQ(v.haptics.peeks, 1) << "five strikes in 0.1 s";
  // Brings the time to 0.2 s after the first strike, by which point the cooldown must be over.
  v.Run(0.1f);
  v.manager->VibratePeekTimeout();
  EXPECT_EQ(v.haptics.peeks, 2);
}

TEST(VibrationManager, NopeIsTwoPeeksAThirdOfASecondApart) {
  Vibration v;
  v.manager->VibrateNope();
  EXPECT_EQ(v.haptics.peeks, 1);
  // The checks at 0.25 s and 0.35 s enclose the second peek, so the gap is tested without
  // depending on an exact frame.
  v.Run(0.25f);
  EXPECT_EQ(v.haptics.peeks, 1);
  v.Run(0.1f);
  EXPECT_EQ(v.haptics.peeks, 2);
  // The pattern counts as one play although it gives two pulses.
  EXPECT_EQ(v.manager->Played().at("nope"), 1);
}
