// The leave question's cost caption and the stored game speed.
#include <gtest/gtest.h>

#include "engine/GamePace.h"
#include "engine/MemoryPrefs.h"
#include "engine/Scene.h"
#include "ui/GameSpeedSetting.h"
#include "ui/UIBreakCost.h"

TEST(UIBreakCost, TheFormatTakesTheAmountForEveryPlaceholder) {
  struct Case {
    const char* format;
    int amount;
    const char* caption;
  };
  // Each "{0}" is replaced, even when it comes twice. Other braces, including an unclosed "{0",
  // are kept as written and are not errors.
  const Case cases[] = {
      {UIBreakCost::DEFAULT_FORMAT, 5, "Leaving now counts as a break:\nit costs 5 rating."},
      {"-{0} rating, {0} gone", 12, "-12 rating, 12 gone"},
      {"no amount", 5, "no amount"},
      {"{1} and {} stay as written", 5, "{1} and {} stay as written"},
      {"{0", 5, "{0"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIBreakCost::Caption(c.format, c.amount), c.caption) << c.format;
}

TEST(GameSpeedSetting, AFreshProfilePlaysAtNormalSpeedAndASwitchIsStoredAndApplied) {
  engine::MemoryPrefs prefs;
  engine::Scene scene;
  GameSpeedSetting speed(prefs, scene);
  EXPECT_EQ(speed.Speed(), 1);
  EXPECT_EQ(engine::GamePace::Of(scene).Speed(), 1.f);
  // Building the setting applies a speed to the scene but must not create the key, so a missing
  // key still means that nothing was chosen.
  EXPECT_FALSE(prefs.HasKey(GameSpeedSetting::GAME_SPEED)) << "reading writes nothing";
  // A switch goes from 1 to 2 and back to 1, and each time both the store and the scene's pace
  // follow at once.
  speed.Switch();
  EXPECT_EQ(prefs.GetInt(GameSpeedSetting::GAME_SPEED), 2);
  EXPECT_EQ(engine::GamePace::Of(scene).Speed(), 2.f);
  speed.Switch();
  EXPECT_EQ(prefs.GetInt(GameSpeedSetting::GAME_SPEED), 1);
  EXPECT_EQ(engine::GamePace::Of(scene).Speed(), 1.f);
}

TEST(GameSpeedSetting, AStoredSpeedIsReadBackAndAnythingButOneOrTwoCountsAsOne) {
  struct Case {
    int stored;
    int speed;
  };
  // Each case gets its own store and scene, and the value is stored before the setting is built.
  // Zero, negative and very large numbers fall back to 1 instead of being clamped to the nearest
  // speed, so 3 gives 1 and not 2.
  for (const Case& c : {Case{2, 2}, Case{1, 1}, Case{0, 1}, Case{3, 1}, Case{-2, 1}, Case{1 << 30, 1}}) {
    engine::MemoryPrefs prefs;
    prefs.SetInt(GameSpeedSetting::GAME_SPEED, c.stored);
    engine::Scene scene;
    GameSpeedSetting speed(prefs, scene);
    EXPECT_EQ(speed.Speed(), c.speed) << "stored " << c.stored;
    EXPECT_EQ(engine::GamePace::Of(scene).Speed(), static_cast<float>(c.speed)) << "stored " << c.stored;
  }
}

TEST(GameSpeedSetting, ASpeedOtherThanOneOrTwoIsRefused) {
  engine::MemoryPrefs prefs;
  engine::Scene scene;
  GameSpeedSetting speed(prefs, scene);
  // A refused value changes neither the speed nor the store.
  speed.SetSpeed(4);
  EXPECT_EQ(speed.Speed(), 1);
  EXPECT_FALSE(prefs.HasKey(GameSpeedSetting::GAME_SPEED));
}
