// The guarded leave and the pause screen, played through the screens' buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameWorldFixture.h"

namespace {

using json = nlohmann::json;

bool Has(const json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Deliberately unfinished JSON: the steps array is still open and ends in a comma. What follows
// must hold at least one step and no trailing comma; RunInMatch adds the closing brackets. The
// rating starts at 20, which the checks below count from.
constexpr const char* START = R"({"seed": 4, "level": "levels/level_03.json", "bots": true,
  "prefs": {"privacy_accepted": 1, "Currency_Rating": 20.0}, "steps": [
  {"raise": "FindOpponent"}, {"wait": 4.5}, )";

ScenarioRun RunInMatch(const std::string& steps) { return RunScenarioText(START + steps + "]}"); }

}  // namespace

TEST(PauseLeaveFlow, TheXAsksFirstAndStayPlaysOnWithoutABreak) {
  auto run = RunInMatch(R"({"press": "Leave"}, {"wait": 0.5}, {"query": "state"},
    {"press": "CancelLeave"}, {"wait": 0.5}, {"query": "state"})");
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.lines.size(), 2u);
  const json& asking = run.lines[0];
  EXPECT_TRUE(Has(asking["screen"], "LeaveConfirm"));
  EXPECT_EQ(asking["paused"], true) << "the match is held while the question is open";
  EXPECT_FALSE(Has(asking["uiEvents"], "Break"));
  EXPECT_EQ(asking["texts"]["BreakCost"], "Leaving now counts as a break:\nit costs 5 rating.");
  const json& back = run.lines[1];
  EXPECT_TRUE(Has(back["screen"], "Battle"));
  // A match that isn't held leaves the key out altogether, so its absence is checked rather than a
  // value of false.
  EXPECT_FALSE(back.contains("paused"));
  EXPECT_EQ(back["running"], true);
  EXPECT_FALSE(Has(back["uiEvents"], "Break"));
  EXPECT_EQ(back["currencies"]["Rating"], 20);
  // The first line was taken while the match was held, so only the half second after CancelLeave
  // adds to the clock.
  EXPECT_NEAR(back["t"].get<double>(), asking["t"].get<double>() + 0.5, 0.02) << "held while asking";
}

TEST(PauseLeaveFlow, AConfirmedLeaveFromThePauseScreenBreaksTheMatchAndTakesTheRating) {
  // The three queries show the pause screen, the same screen after backing out of the question,
  // and the state after confirming.
  auto run = RunInMatch(R"({"key": "Escape"}, {"wait": 0.5}, {"query": "state"},
    {"press": "PauseLeave"}, {"wait": 0.5}, {"press": "CancelLeave"}, {"wait": 0.5}, {"query": "state"},
    {"press": "PauseLeave"}, {"wait": 0.5}, {"press": "ConfirmLeave"}, {"wait": 1.0}, {"query": "state"})");
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_TRUE(Has(run.lines[0]["screen"], "Pause"));
  EXPECT_EQ(run.lines[0]["paused"], true);
  EXPECT_TRUE(Has(run.lines[1]["screen"], "Pause")) << "STAY goes back to the pause screen it came from";
  EXPECT_EQ(run.lines[1]["paused"], true);
  // A full second of waits lies between these two queries, yet the times must be equal: going from
  // the pause screen to the question and back never lets the match run.
  EXPECT_EQ(run.lines[1]["t"], run.lines[0]["t"]);
  const json& left = run.lines[2];
  EXPECT_TRUE(Has(left["uiEvents"], "Break"));
  // The check before this would also pass if the event were raised twice; the count rules that
  // out.
  EXPECT_EQ(std::count(left["uiEvents"].begin(), left["uiEvents"].end(), "Break"), 1);
  EXPECT_EQ(left["running"], false);
  EXPECT_FALSE(left.contains("paused"));
  EXPECT_TRUE(Has(left["screen"], "Menu"));
  // 20 at the start less the 5 that the question announces.
  EXPECT_EQ(left["currencies"]["Rating"], 15);
}

TEST(PauseLeaveFlow, OutsideAMatchPauseKeysDoNothingAndAMatchStepSaysSo) {
  auto keys = RunScenarioText(R"({"prefs": {"privacy_accepted": 1}, "steps": [{"wait": 0.5},
    {"key": "Escape"}, {"key": "P"}, {"wait": 0.2}, {"query": "state"}]})");
  ASSERT_EQ(keys.error, "");
  EXPECT_FALSE(keys.lines.back().contains("paused"));
  EXPECT_TRUE(Has(keys.lines.back()["screen"], "Menu"));
  auto step = RunScenarioText(R"({"steps": [{"wait": 0.5}, {"match": "pause"}]})");
  EXPECT_NE(step.error.find("step 2: no match is running to pause"), std::string::npos) << step.error;
  // Runs inside a match, so the error is about the missing pause and not about a missing match.
  auto resume = RunInMatch(R"({"match": "resume"})");
  EXPECT_NE(resume.error.find("the match is not paused"), std::string::npos) << resume.error;
  // An unknown action is reported as such even though no match is running.
  auto bad = RunScenarioText(R"({"steps": [{"match": "stop"}]})");
  EXPECT_NE(bad.error.find("unknown match action \"stop\" (pause or resume)"), std::string::npos) << bad.error;
}
