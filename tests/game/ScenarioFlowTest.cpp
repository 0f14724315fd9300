/*
 * Plays short JSON scripts against the game world and checks the state lines they print. Steps run
 * in order, and each query adds one line, so a test finds its answers in run.lines in the order it
 * asked. A script that is refused leaves its message in run.error, which is why tests assert the
 * number of lines, with that error as the message, before indexing them. Some tests compare whole
 * lines of two runs to show that they went the same way.
 */
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "GameWorldFixture.h"
#include "game/StateReport.h"

namespace {

// Elements are compared with the name as JSON values, so one that isn't a string simply doesn't
// match, and an empty list gives false.
bool Contains(const nlohmann::json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

TEST(ScenarioFlow, AFreshInstallStartsAtTheFirstStageOfTheFirstLevel) {
  auto run = RunScenarioText(R"({"steps": [{"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  const auto& s = run.lines[0];
  EXPECT_EQ(s["stage"], 0);
  EXPECT_EQ(s["absoluteLevel"], 1);
  // absoluteLevel counts from 1, levelNum and rawLevel from 0, so the first level shows as 1, 0
  // and 0.
  EXPECT_EQ(s["levelNum"], 0);
  EXPECT_EQ(s["rawLevel"], 0);
  EXPECT_FALSE(s["running"]);
  EXPECT_EQ(s["buildings"][0]["owner"], "First");
  EXPECT_EQ(s["currencies"]["Soft"], 0);
  EXPECT_EQ(s["sides"]["First"]["color"], "color_blue");
  // The other side's color is left open; it only has to differ from the player's.
  EXPECT_NE(s["sides"]["Second"]["color"], s["sides"]["First"]["color"]);
}

// The queries fall at 0, 3.1, 3.3 and 3.9 seconds. The countdown of 3.2 seconds ends between the
// second and the third, and the start delay that follows it is over by the fourth. Changing either
// length means moving these waits.
TEST(ScenarioFlow, FindOpponentIsAnsweredAndTheCountdownStartsTheMatch) {
  auto run = RunScenarioText(R"({"steps": [{"raise": "FindOpponent"}, {"query": "state"},
    {"wait": 3.1}, {"query": "state"}, {"wait": 0.2}, {"query": "state"}, {"wait": 0.6}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 4u) << run.error;
  EXPECT_TRUE(Contains(run.lines[0]["uiEvents"], "Loaded"));
  EXPECT_FALSE(Contains(run.lines[1]["uiEvents"], "Started")) << "3.1 s into a 3.2 s countdown";
  EXPECT_TRUE(Contains(run.lines[2]["uiEvents"], "Started"));
  EXPECT_FALSE(run.lines[2]["running"]) << "the start delay is still running";
  EXPECT_TRUE(run.lines[3]["running"]);
  // Asserted first because indexing an empty const array is undefined.
  ASSERT_FALSE(run.lines[3]["analytics"].empty());
  EXPECT_EQ(run.lines[3]["analytics"][0]["name"], "level_start");
}

// Raising Started directly skips the countdown, and the second of waiting lets the start delay
// pass, so the key meets a running match. The win takes absoluteLevel from 1 to 2 and rawLevel
// from 0 to 1, and the stage is 0 again for the new level.
TEST(ScenarioFlow, WinningTheOnlyStageAdvancesTheLevel) {
  auto run = RunScenarioText(R"({"steps": [{"raise": "Started"}, {"wait": 1.0}, {"key": "W"}, {"wait": 0.1},
    {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  const auto& s = run.lines[0];
  EXPECT_FALSE(s["running"]);
  EXPECT_EQ(s["stage"], 0);
  EXPECT_EQ(s["absoluteLevel"], 2);
  EXPECT_EQ(s["rawLevel"], 1);
  EXPECT_TRUE(Contains(s["uiEvents"], "Win"));
  EXPECT_EQ(s["prefs"]["absolute-level-num"], 2);
}

TEST(ScenarioFlow, LosingChangesNoCounterAndBreakingCostsRating) {
  auto lose = RunScenarioText(R"({"steps": [{"raise": "Started"}, {"wait": 1.0}, {"key": "L"}, {"wait": 0.1},
    {"query": "state"}]})");
  ASSERT_EQ(lose.lines.size(), 1u) << lose.error;
  EXPECT_EQ(lose.lines[0]["absoluteLevel"], 1);
  EXPECT_EQ(lose.lines[0]["stage"], 0);

  // Breaking off takes 5 from the rating, 20 to 15, and leaves the level where it was. The rating
  // is set beforehand so that there is something to take from.
  auto leave = RunScenarioText(R"({"prefs": {"Currency_Rating": 20.0}, "steps": [{"raise": "Started"},
    {"wait": 1.0}, {"raise": "Break"}, {"wait": 0.1}, {"query": "state"}]})");
  ASSERT_EQ(leave.lines.size(), 1u) << leave.error;
  EXPECT_EQ(leave.lines[0]["currencies"]["Rating"], 15);
  EXPECT_EQ(leave.lines[0]["absoluteLevel"], 1);
}

// Follows one drag from building 0 to building 1. The first query falls while the finger is down
// and shows one source and one arrow; the second follows the release and shows a single send,
// however many moves came between.
TEST(ScenarioFlow, TouchSelectsAimsAndSendsOnce) {
  auto run = RunScenarioText(R"({"steps": [{"raise": "Started"}, {"wait": 1.0},
    {"touch": {"phase": "down", "world": [0, -4.8]}}, {"query": "state"},
    {"touch": {"phase": "move", "world": [0, 1.0]}}, {"touch": {"phase": "move", "world": [0, 4.8]}},
    {"touch": {"phase": "up", "world": [0, 4.8]}}, {"wait": 0.1}, {"query": "state"},
    {"touch": {"phase": "down", "world": [3.0, -3.0]}}, {"touch": {"phase": "up", "world": [3.0, -3.0]}},
    {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 3u) << run.error;
  EXPECT_EQ(run.lines[0]["input"]["sources"], nlohmann::json::array({0}));
  EXPECT_EQ(run.lines[0]["input"]["arrows"], 1);
  EXPECT_TRUE(run.lines[0]["buildings"][0]["selected"]);
  EXPECT_EQ(run.lines[1]["sent"], 1);
  ASSERT_EQ(run.lines[1]["groups"].size(), 1u);
  EXPECT_EQ(run.lines[1]["groups"][0]["target"], 1);
  // "sent" is not a running total: it was 1 on the line before and is 0 after this tap.
  EXPECT_EQ(run.lines[2]["sent"], 0) << "a tap on empty ground sends nothing";
}

// Bots play here, so their decisions must repeat as well. The query at 8 seconds helps to tell
// whether two differing runs parted early or late.
TEST(ScenarioFlow, TheSameFileTwicePrintsTheSameLines) {
  const char* text = R"({"seed": 11, "bots": true, "steps": [{"raise": "Started"}, {"wait": 8.0},
    {"query": "state"}, {"wait": 8.0}, {"query": "state"}]})";
  auto a = RunScenarioText(text);
  auto b = RunScenarioText(text);
  ASSERT_EQ(a.lines.size(), 2u) << a.error;
  EXPECT_EQ(a.lines, b.lines);
}

TEST(ScenarioFlow, BadStepsAreNamedByTheirNumber) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // Several values are chosen for where they would slip through. 4294967296 is 2^32 and would turn
  // into building 0 if cut to 32 bits. 1e400 is too large for a double and stops the parser, while
  // 1e30 parses and must be caught by the range check. Two waits of 3000 each keep below 3600, but
  // their sum is refused at the second step.
  for (const Case& c : {Case{R"({"steps": [{"wait": 1}, {"jump": 2}]})", "step 2: unknown step \"jump\""},
                        Case{R"({"steps": [{"send": {"from": [0], "to": 42}}]})", "step 1: building index 42"},
                        Case{R"({"steps": [{"query": "state"}, {"query": "weather"}]})", "step 2: unknown query"},
                        Case{R"({"steps": [{"wait": 1, "query": "state"}]})", "step 1: \"wait\" and \"query\" in one"},
                        Case{R"({"steps": [{"wait": 1, "seconds": 2}]})", "step 1: unknown field \"seconds\" in the wait"},
                        Case{R"({"steps": [{"query": "state", "side": "Second", "x": 1}]})", "unknown field \"x\""},
                        Case{R"({"steps": [)", "not valid JSON at line 1"},
                        Case{R"({"steps": [{"wait": 1e400}]})", "number overflow parsing '1e400'"},
                        Case{R"({"dt": 1e-9})", "\"dt\" must be between 0.001 and 0.1, not 1e-09"},
                        Case{R"({"dt": 0})", "\"dt\" must be between"},
                        Case{R"({"steps": [{"wait": -1}]})", "step 1: \"wait\" must be between 0 and 3600"},
                        Case{R"({"steps": [{"wait": 1e30}]})", "step 1: \"wait\" must be between 0 and 3600"},
                        Case{R"({"steps": [{"wait": 3000}, {"wait": 3000}]})", "step 2: the waits add up"},
                        Case{R"({"steps": [{"set": {"building": 0, "population": 99999999999}}]})",
                             "step 1: \"population\" must be between 0 and 10000, not 99999999999"},
                        Case{R"({"steps": [{"set": {"building": 0, "population": -1}}]})", "\"population\" must be"},
                        Case{R"({"steps": [{"set": {"building": 0, "cap": -5}}]})", "step 1: \"cap\" must be"},
                        Case{R"({"steps": [{"set": {"building": 0, "rate": 1e300}}]})", "step 1: \"rate\" must be"},
                        Case{R"({"steps": [{"set": {"building": 0, "rate": -1}}]})", "step 1: \"rate\" must be"},
                        Case{R"({"steps": [{"set": {"building": 4294967296}}]})", "\"building\" must be between"},
                        Case{R"({"steps": [{"send": {"from": [], "to": 1}}]})", "step 1: \"from\" names no building"},
                        Case{R"({"steps": [{"touch": {"phase": "down", "world": [1e300, 0]}}]})",
                             "step 1: \"world\" must be between"},
                        Case{R"({"prefs": {"Currency_Soft": -1e39}})", "\"prefs/Currency_Soft\" must be between"},
                        Case{R"({"prefs": {"wins": 99999999999}})", "\"prefs/wins\" must be between"},
                        Case{R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])",
                             "nested deeper than 64 levels"}}) {
    auto run = RunScenarioText(c.text);
    // EXPECT rather than ASSERT, so one wrong message doesn't hide the cases after it.
    EXPECT_NE(run.error.find(c.fragment), std::string::npos) << c.text << " -> " << run.error;
  }
}

TEST(ScenarioFlow, APlanQueryScoresEveryCommandAndChangesNothing) {
  // The wait is split here too, at the point where the other script asks for the plan, so both
  // step through the same frames and differ only in the query.
  const char* plain = R"({"seed": 2, "bots": true, "steps": [{"raise": "Started"}, {"wait": 2},
    {"wait": 6}, {"query": "state"}]})";
  const char* planned = R"({"seed": 2, "bots": true, "steps": [{"raise": "Started"}, {"wait": 2},
    {"query": "plan", "side": "Second"}, {"wait": 6}, {"query": "state"}]})";
  auto a = RunScenarioText(plain);
  auto b = RunScenarioText(planned);
  ASSERT_EQ(b.lines.size(), 2u) << b.error;
  const auto& plan = b.lines[0];
  EXPECT_EQ(plan["owner"], "Second");
  EXPECT_EQ(plan["state"]["buildings"].size(), 5u);
  EXPECT_FALSE(plan["commands"].empty());
  // 5 buildings times 4 others gives 20, since from A to B and from B to A count separately.
  EXPECT_EQ(plan["paths"].size(), 20u) << "every ordered pair of five buildings";
  EXPECT_TRUE(plan["decision"].contains("type"));
  EXPECT_EQ(a.lines.back(), b.lines.back()) << "the match goes on exactly as without the query";
}

// Above absolute level 1 every balance query for a bot draws the bot's upgrade spread
// from the balance's own generator; a plan reads those stats, and must put it back too.
// Two bots that attack (ladder level 3) capture within the half minute, so a moved
// stream shows in the rates they draw for what they take.
TEST(ScenarioFlow, APlanQueryLeavesNoTraceAtAnyAbsoluteLevel) {
  for (int absoluteLevel : {2, 7, 16, 34}) {
    // The same text goes in at two places, 3 and 3.5 seconds into the run, or nothing at all when
    // it is empty. Doubled braces are fmt's way of writing a single one.
    auto script = [absoluteLevel](const char* query) {
      return fmt::format(R"({{"seed": 5, "bots": true, "level": "levels/level_07.json",
        "prefs": {{"absolute-level-num": {}, "current_stage": 1, "bot_level": 3}}, "steps": [{{"raise": "Started"}},
        {{"wait": 3}}, {}{{"wait": 0.5}}, {}{{"wait": 30}}, {{"query": "state"}}]}})",
                         absoluteLevel, query, query);
    };
    auto plain = RunScenarioText(script(""));
    // The query brings its own trailing comma, so leaving it out still gives valid JSON.
    auto planned = RunScenarioText(script(R"({"query": "plan", "side": "Third"}, )"));
    // Two plans and the final state; the plain run prints only the state, so the two runs are
    // compared by their last lines.
    ASSERT_EQ(planned.lines.size(), 3u) << planned.error;
    ASSERT_FALSE(plain.lines.empty()) << plain.error;
    EXPECT_FALSE(planned.lines[0]["commands"].empty());
    EXPECT_EQ(plain.lines.back(), planned.lines.back()) << "absolute level " << absoluteLevel;
  }
}

// The stage comes from the prefs while the level is forced by the script. After a second the match
// must still be running at stage 1, with neither end announced.
TEST(ScenarioFlow, AForcedLevelAtALaterStageIsPlayedNotEndedAtOnce) {
  auto run = RunScenarioText(R"({"level": "levels/level_06.json", "prefs": {"current_stage": 1},
    "steps": [{"raise": "Started"}, {"wait": 1.0}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  const auto& s = run.lines[0];
  EXPECT_TRUE(s["running"]);
  EXPECT_EQ(s["stage"], 1);
  EXPECT_FALSE(Contains(s["uiEvents"], "Win"));
  EXPECT_FALSE(Contains(s["uiEvents"], "Lose"));
}

// Neutral buildings start with the balance's neutral population at the absolute level,
// whatever the level file; the shipped curve steps at 10, 20 and 30.
TEST(ScenarioFlow, NeutralBuildingsStartWithTheBalancesPopulationForTheAbsoluteLevel) {
  struct Case {
    int absoluteLevel;
    int population;
  };
  // 9 and 10 stand on either side of a step: the population is 10 up to level 9 and 15 from level
  // 10 itself. The next steps give 20 at level 25 and 25 at level 31.
  for (Case c : {Case{1, 10}, Case{9, 10}, Case{10, 15}, Case{25, 20}, Case{31, 25}}) {
    auto run = RunScenarioText(fmt::format(R"({{"prefs": {{"absolute-level-num": {}}}, "steps": [{{"query": "state"}}]}})",
                                           c.absoluteLevel));
    ASSERT_EQ(run.lines.size(), 1u) << run.error;
    int neutrals = 0;
    for (const auto& b : run.lines[0]["buildings"]) {
      if (b["owner"] != "Neutral") continue;
      ++neutrals;
      EXPECT_EQ(b["population"], c.population) << "absolute level " << c.absoluteLevel;
    }
    // Without this count, a level with no neutral building would pass, as the loop would check
    // nothing.
    EXPECT_EQ(neutrals, 3) << "level 1 has three neutral buildings";
  }
}

// JSON has no infinity or NaN: the state line shows null rather than failing to print.
TEST(ScenarioFlow, NumbersThatAreNotFiniteAreNullInTheStateLine) {
  EXPECT_TRUE(StateReport::Number(INFINITY).is_null());
  EXPECT_TRUE(StateReport::Number(-INFINITY).is_null());
  EXPECT_TRUE(StateReport::Number(NAN).is_null());
  // Widened to a double, 1e30f is 1.0000000150474662e+30 and would print that way, so Number has
  // to bring it to its short form first.
  EXPECT_EQ(StateReport::Number(1e30f).dump(), "1e+30");
}
