/*
 * Plays scripted scenarios that open the settings, in one test press the sound and music switches
 * too, and check the shown texts and stored prefs in run.lines, which gets one entry per query
 * step.
 */
#include <gtest/gtest.h>

#include "GameWorldFixture.h"

namespace {
// A bare run of steps without the enclosing brackets, so a test can splice it into its own steps
// array; its closing query yields run.lines[0].
const char* OPEN_SETTINGS = R"({"wait": 0.6}, {"press": "SettingsButton"}, {"wait": 0.5}, {"query": "state"})";
}  // namespace

TEST(SoundSwitchesFlow, TheSwitchesShowAndStoreTheVolumes) {
  auto run = RunScenarioText(std::string(R"({"prefs": {"privacy_accepted": 1}, "steps": [)") + OPEN_SETTINGS +
                             R"(, {"press": "SoundToggle"}, {"query": "state"}, {"press": "MusicToggle"},
                                {"press": "SoundToggle"}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 3u) << run.error;
  EXPECT_EQ(run.lines[0]["texts"]["SoundOn"], "ON");
  EXPECT_EQ(run.lines[0]["texts"]["MusicOn"], "ON");
  // Showing the settings must not write a default volume: the key appears with the first press.
  EXPECT_FALSE(run.lines[0]["prefs"].contains("SoundVolume"));
  EXPECT_EQ(run.lines[1]["texts"]["SoundOff"], "OFF");
  EXPECT_FALSE(run.lines[1]["texts"].contains("SoundOn"));
  EXPECT_EQ(run.lines[1]["prefs"]["SoundVolume"], 0);
  EXPECT_EQ(run.lines[2]["texts"]["SoundOn"], "ON");
  EXPECT_EQ(run.lines[2]["texts"]["MusicOff"], "OFF");
  EXPECT_EQ(run.lines[2]["prefs"]["SoundVolume"], 1);
  EXPECT_EQ(run.lines[2]["prefs"]["MusicVolume"], 0);
}

TEST(SoundSwitchesFlow, StoredVolumesSetTheSwitchesAtStart) {
  auto run = RunScenarioText(std::string(R"({"prefs": {"privacy_accepted": 1, "SoundVolume": 0, "MusicVolume": 0.5},
                                             "steps": [)") + OPEN_SETTINGS + "]}");
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  EXPECT_EQ(run.lines[0]["texts"]["SoundOff"], "OFF");
  EXPECT_EQ(run.lines[0]["texts"]["MusicOn"], "ON") << "a half volume is on";
}
