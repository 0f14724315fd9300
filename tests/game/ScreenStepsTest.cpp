// The headless view of the screens: which are shown, their texts, and presses.
#include <algorithm>

#include "GameWorldFixture.h"

namespace {

bool Contains(const nlohmann::json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

TEST(ScreenSteps, TheMenuIsTheScreenAtStartWithItsTexts) {
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1}, "steps": [{"query": "state"}]})");
  // Stops the test before lines[0] is read when the run gave no line, and prints the run's error.
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  const auto& s = run.lines[0];
  EXPECT_TRUE(Contains(s["screen"], "Menu"));
  EXPECT_FALSE(Contains(s["screen"], "Battle")) << "a hidden view that keeps listening is no screen";
  EXPECT_EQ(s["texts"]["Title"], "TARVO");
  EXPECT_EQ(s["texts"]["Level"], "Level: 1");
  EXPECT_EQ(s["texts"]["PlayLabel"], "PLAY");
}

TEST(ScreenSteps, PressingPlayTapsTheButtonAndTheFlowMovesOn) {
  // The two queries come 0.5 s and 4 s after the press: the countdown is up at the first, the
  // battle at the second.
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1}, "steps": [{"press": "Play"}, {"wait": 0.5}, {"query": "state"},
    {"wait": 3.5}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 2u) << run.error;
  EXPECT_TRUE(Contains(run.lines[0]["uiEvents"], "FindOpponent"));
  EXPECT_TRUE(Contains(run.lines[0]["screen"], "Countdown"));
  EXPECT_FALSE(Contains(run.lines[0]["screen"], "Menu"));
  EXPECT_TRUE(Contains(run.lines[1]["screen"], "Battle"));
  EXPECT_FALSE(Contains(run.lines[1]["texts"], "Title")) << "the menu's texts left with it";
}

TEST(ScreenSteps, AnUnknownOrHiddenButtonStopsTheRunNamingTheStep) {
  // Steps are counted from 1, so the bad press after the wait is step 2.
  auto unknown = RunScenarioText(R"({"steps": [{"wait": 0.1}, {"press": "NoSuchButton"}]})");
  EXPECT_NE(unknown.error.find("step 2"), std::string::npos) << unknown.error;
  EXPECT_NE(unknown.error.find("NoSuchButton"), std::string::npos) << unknown.error;
  // This button belongs to the battle screen, which is hidden at the start. Pressing it is an
  // error, just like pressing an unknown name.
  auto hidden = RunScenarioText(R"({"steps": [{"press": "Leave"}]})");
  EXPECT_NE(hidden.error.find("step 1"), std::string::npos) << "the battle screen is not shown: " << hidden.error;
  auto empty = RunScenarioText(R"({"steps": [{"press": ""}]})");
  EXPECT_NE(empty.error.find("step 1"), std::string::npos) << empty.error;
}

TEST(ScreenSteps, ANameOnTwoShownScreensIsToldApartByItsParents) {
  // Nothing is stored for privacy_accepted, so after a second the privacy screen is up while the
  // menu's texts are still listed below it.
  auto run = RunScenarioText(R"({"steps": [{"wait": 1.0}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  const auto& texts = run.lines[0]["texts"];
  EXPECT_TRUE(Contains(run.lines[0]["screen"], "Privacy"));
  EXPECT_EQ(texts["PrivacyTitle"], "YOUR PRIVACY");
  EXPECT_EQ(texts["Title"], "TARVO") << "unique names stay plain";
}

TEST(ScreenSteps, AButtonUnderAnotherScreenTakesNoTap) {
  // A covered button differs from a hidden one: the press is accepted and the run goes on to the
  // query, but Play raises nothing.
  auto run = RunScenarioText(R"({"steps": [{"wait": 1.0}, {"press": "Play"}, {"wait": 0.5}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  EXPECT_FALSE(Contains(run.lines[0]["uiEvents"], "FindOpponent")) << "the privacy screen covers the menu";
}
