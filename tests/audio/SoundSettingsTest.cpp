/*
 * Checks how the sound and music switches start, store themselves and reach the player. Each test
 * builds a SoundSettings over an in-memory prefs store, then compares its getters, the stored keys
 * and the volumes handed to a recording player. Volumes run from 0 (off) to 1 (full). A second
 * SoundSettings over the same prefs stands for the next start of the game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "audio/SoundSettings.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"

namespace {

// Both volumes start at -1, outside the range 0 to 1, so a volume that was not passed on can't be
// mistaken for one set to 0.
class RecordingPlayer : public ISoundPlayer {
 public:
  bool Play(SoundEffect) override { return true; }
  void SetSoundVolume(float volume) override { sound = volume; }
  void SetMusicVolume(float volume) override { music = volume; }
  float sound = -1;
  float music = -1;
};

}  // namespace

TEST(SoundSettings, AFreshProfileHasBothOnAtFullVolume) {
  engine::MemoryPrefs prefs;
  RecordingPlayer player;
  SoundSettings settings(prefs, &player);
  EXPECT_TRUE(settings.IsSoundOn());
  EXPECT_TRUE(settings.IsMusicOn());
  EXPECT_EQ(player.sound, 1);
  EXPECT_EQ(player.music, 1);
  EXPECT_FALSE(prefs.HasKey("SoundVolume")) << "nothing is written until the player switches";
}

TEST(SoundSettings, EachSwitchIsStoredAppliedAndIndependent) {
  engine::MemoryPrefs prefs;
  RecordingPlayer player;
  SoundSettings settings(prefs, &player);
  settings.ToggleSound();
  EXPECT_FALSE(settings.IsSoundOn());
  EXPECT_TRUE(settings.IsMusicOn());
  // The -1 fallback does the same for the store: a missing key would read as -1, not as a stored
  // 0.
  EXPECT_EQ(prefs.GetFloat("SoundVolume", -1), 0.f);
  EXPECT_FALSE(prefs.HasKey("MusicVolume"));
  EXPECT_EQ(player.sound, 0);
  EXPECT_EQ(player.music, 1);
  settings.ToggleMusic();
  EXPECT_EQ(prefs.GetFloat("MusicVolume", -1), 0.f);
  EXPECT_EQ(player.music, 0);
  settings.ToggleSound();
  EXPECT_EQ(prefs.GetFloat("SoundVolume", -1), 1.f);
  EXPECT_EQ(player.sound, 1);
  // The next start reads what was stored.
  RecordingPlayer next;
  SoundSettings again(prefs, &next);
  EXPECT_EQ(next.sound, 1);
  EXPECT_EQ(next.music, 0);
}

TEST(SoundSettings, StoredValuesAreReadWithinRangeAndBadOnesAreNamed) {
  struct Case {
    const char* name;
    std::function<void(engine::Prefs&)> store;
    float volume;
    bool warned;
  };
  // Numbers out of range go to the nearer end, 7 to 1 and -2 to 0, while NaN and a text fall back
  // to full volume. These four warn; a whole number 0 or 1 does not.
  const Case cases[] = {
      {"a half volume", [](engine::Prefs& p) { p.SetFloat("SoundVolume", 0.5f); }, 0.5f, false},
      {"off as a whole number", [](engine::Prefs& p) { p.SetInt("SoundVolume", 0); }, 0, false},
      {"on as a whole number", [](engine::Prefs& p) { p.SetInt("SoundVolume", 1); }, 1, false},
      {"too loud", [](engine::Prefs& p) { p.SetFloat("SoundVolume", 7); }, 1, true},
      {"below zero", [](engine::Prefs& p) { p.SetInt("SoundVolume", -2); }, 0, true},
      {"not a number", [](engine::Prefs& p) { p.SetFloat("SoundVolume", std::nanf("")); }, 1, true},
      {"a text", [](engine::Prefs& p) { p.SetString("SoundVolume", "loud"); }, 1, true},
  };
  for (const Case& c : cases) {
    engine::MemoryPrefs prefs;
    c.store(prefs);
    // The capture is opened before the settings are built, so a warning raised while they read the
    // store is caught.
    engine::LogCapture log;
    RecordingPlayer player;
    SoundSettings settings(prefs, &player);
    EXPECT_EQ(settings.SoundVolume(), c.volume) << c.name;
    EXPECT_EQ(player.sound, c.volume) << c.name;
    EXPECT_EQ(settings.MusicVolume(), 1) << c.name;
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "prefs \"SoundVolume\""), c.warned) << c.name;
  }
}

TEST(SoundSettings, AHalfVolumeSwitchesOffAndComesBackFull) {
  engine::MemoryPrefs prefs;
  prefs.SetFloat("MusicVolume", 0.4f);
  SoundSettings settings(prefs, nullptr);
  EXPECT_TRUE(settings.IsMusicOn());
  // 0.4 counts as on, so the first switch goes to 0. The second goes to 1 and not back to 0.4, and
  // both work without a player.
  settings.ToggleMusic();
  EXPECT_EQ(settings.MusicVolume(), 0);
  settings.ToggleMusic();
  EXPECT_EQ(settings.MusicVolume(), 1);
}
