/*
 * Runs whole games from scenario text and checks the debug window through the JSON lines that
 * state queries print: its controls, its window settings, the prefs it writes and the errors of
 * bad steps. Most tests call RunScenarioText and read the "debug" object of a line, with LastState
 * and Control as lookups into it. The two tests at the end build a GameWorld directly, since they
 * vary the content or look at live objects. PlayerContent gives one of them a private, altered
 * copy of the content and deletes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "GameWorldFixture.h"
#include "bot/BotV3Debugger.h"
#include "debugtool/DebugTool.h"
#include "debugtool/ToggleWidget.h"
#include "game/DebugToolAssembly.h"
#include "ui/UIFirstLevelHandler.h"

namespace {

using nlohmann::json;

// Searches from the back, so the newest line with a "debug" object wins. The pointer leads into
// run.lines, so the run must outlive it; null means no line had one.
const json* LastState(const ScenarioRun& run) {
  for (auto it = run.lines.rbegin(); it != run.lines.rend(); ++it)
    if (it->contains("debug")) return &*it;
  return nullptr;
}

// Throws for an unknown label instead of returning null, so a missing control ends the test with
// its name. The reference points into debug and lives only as long as it does.
const json& Control(const json& debug, const std::string& label) {
  for (const auto& c : debug["controls"])
    if (c["label"] == label) return c;
  throw std::runtime_error("no control " + label);
}

TEST(DebugToolFlow, TheGamesOwnSwitchesAreControlsWithTheirDefaults) {
  auto run = RunScenarioText(R"({"steps": [{"query": "state"}]})");
  ASSERT_EQ(run.error, "");
  const json* state = LastState(run);
  ASSERT_TRUE(state);
  const json& debug = (*state)["debug"];
  EXPECT_EQ(debug["open"], false);
  EXPECT_EQ(debug["mode"], 1);
  EXPECT_EQ(debug["place"], 0);
  struct Expected {
    const char* label;
    const char* kind;
    bool onMain;
    json value;
  };
  // Rows are compared by index, so their order is part of the check. A button holds no value,
  // which shows up as JSON null.
  const Expected expected[] = {
      {"Next Level", "button", true, nullptr},
      {"Prev Level", "button", true, nullptr},  {"Reload", "button", true, nullptr},
      {"Always the debug level", "toggle", false, false}, {"Win", "button", true, nullptr},
      {"Lose", "button", true, nullptr},        {"Bot debug", "toggle", true, false},
      {"Tutorial on every level", "toggle", false, false}, {"Restore view", "button", false, nullptr},
      {"Game speed", "range", true, 1},
      {"To menu", "button", false, nullptr},    {"Reload to menu", "button", false, nullptr}};
  // Must stop the test on a mismatch: indexing a const JSON array past its end in the loop below
  // is undefined.
  ASSERT_EQ(debug["controls"].size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const json& c = debug["controls"][i];
    EXPECT_EQ(c["label"], expected[i].label);
    EXPECT_EQ(c["kind"], expected[i].kind) << expected[i].label;
    EXPECT_EQ(c["onMain"], expected[i].onMain) << expected[i].label;
    EXPECT_EQ(c["value"], expected[i].value) << expected[i].label;
  }
}

TEST(DebugToolFlow, StepsPressToggleAndSlideTheControlsAndMoveTheWindow) {
  auto run = RunScenarioText(R"({"seed": 2, "level": "levels/level_03.json", "bots": true, "steps": [
    {"raise": "Started"}, {"wait": 1.0},
    {"debug": {"open": true, "mode": 2, "place": 3, "tab": "Bot"}},
    {"debug": {"toggle": "Bot debug", "value": true}},
    {"debug": {"range": "Game speed", "value": 0.5}},
    {"wait": 8.0}, {"query": "state"},
    {"debug": {"press": "Win"}}, {"wait": 0.5}, {"query": "state"}]})");
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.lines.size(), 2u);
  const json& debug = run.lines[0]["debug"];
  EXPECT_EQ(debug["open"], true);
  EXPECT_EQ(debug["mode"], 2);
  EXPECT_EQ(debug["place"], 3);
  EXPECT_EQ(debug["tab"], "Bot");
  EXPECT_EQ(Control(debug, "Bot debug")["value"], true);
  EXPECT_EQ(Control(debug, "Game speed")["value"], 0.5);
  EXPECT_EQ(run.lines[0]["prefs"]["LastScreenMode"], 2);
  EXPECT_EQ(run.lines[0]["prefs"]["LastScreenPlace"], 3);
  // Eight seconds of waiting should add only 4 to the clock: 0.5 + 1.0 + 4.0 = 5.5. At full speed
  // the sum would be 9.5, far outside the tolerance of 0.2.
  EXPECT_NEAR(run.lines[0]["t"].get<float>(), 0.5f + 1.0f + 0.5f * 8.0f, 0.2f) << "the game clock runs at half speed";
  const json& bot = debug["bot"];
  EXPECT_EQ(bot["side"], "Second");
  EXPECT_EQ(bot["enabled"], true);
  EXPECT_GT(bot["candidates"].get<int>(), 1);
  EXPECT_GE(bot["chosen"].get<int>(), 0);
  EXPECT_EQ(bot["shown"], true) << "the bot tab shows the tree over the map";
  // The event list may hold other events too, so it is searched for "Win" rather than compared as
  // a whole.
  bool won = false;
  for (const auto& e : run.lines[1]["uiEvents"]) won = won || e == "Win";
  EXPECT_TRUE(won);
}

TEST(DebugToolFlow, ABadDebugStepNamesTheStepAndTheControl) {
  auto unknown = RunScenarioText(R"({"steps": [{"debug": {"press": "Fly"}}]})");
  EXPECT_NE(unknown.error.find("step 1: debug: no such control \"Fly\""), std::string::npos) << unknown.error;
  // "Win" does exist, but as a button. A toggle step looks for label and kind together, so the
  // wrong kind gives the same error as a missing control.
  auto wrongKind = RunScenarioText(R"({"steps": [{"debug": {"toggle": "Win", "value": true}}]})");
  EXPECT_NE(wrongKind.error.find("no such control \"Win\""), std::string::npos) << wrongKind.error;
  // 3 is the first value above the accepted range of 0 to 2.
  auto mode = RunScenarioText(R"({"steps": [{"debug": {"mode": 3}}]})");
  EXPECT_NE(mode.error.find("step 1: debug: \"mode\" must be a whole number from 0 to 2"), std::string::npos);
  auto value = RunScenarioText(R"({"steps": [{"debug": {"range": "Game speed"}}]})");
  EXPECT_NE(value.error.find("a range needs a number \"value\""), std::string::npos);
}

TEST(DebugToolFlow, ThePerformanceOverlaysSettingsAreStoredInTheirKeys) {
  auto run = RunScenarioText(R"({"steps": [{"wait": 0.1},
    {"debug": {"overlay": {"enabled": true, "fps": "BASIC", "modules": "TOP_LEFT", "background": false}}},
    {"query": "state"}]})");
  ASSERT_EQ(run.error, "");
  const json& line = run.lines.back();
  EXPECT_EQ(line["debug"]["overlay"]["enabled"], true);
  EXPECT_EQ(line["debug"]["overlay"]["fps"], "BASIC");
  EXPECT_EQ(line["debug"]["overlay"]["modules"], "TOP_LEFT");
  // The prefs hold numbers where the step and the state use words and booleans: "BASIC" is stored
  // as 2, "TOP_LEFT" as 1, and true and false as 1 and 0.
  EXPECT_EQ(line["prefs"]["DT_enable_prefs"], 1);
  EXPECT_EQ(line["prefs"]["DT_fps_prefs"], 2);
  EXPECT_EQ(line["prefs"]["DT_module_pos_prefs"], 1);
  EXPECT_EQ(line["prefs"]["DT_back_prefs"], 0);
}

// A copy of the shipped content with the tool's switch off, as a player's build has it.
class PlayerContent : public ::testing::Test {
 protected:
  PlayerContent() {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's copy.
    dir = fs::temp_directory_path() / ("tarvo-player-content-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; the copy below would throw on
    // files that already exist.
    fs::remove_all(dir);
    fs::copy(ContentDir(), dir, fs::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // world reads it.
    std::ofstream(dir / "config" / "debugtool.json") << R"({"_include": false})";
  }
  ~PlayerContent() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(PlayerContent, TheSwitchOffLeavesTheToolOut) {
  GameWorldOptions options;
  options.contentDir = dir.string();
  GameWorld world(std::move(options));
  ASSERT_TRUE(world.Ok());
  EXPECT_EQ(world.DebugTools(), nullptr);
  EXPECT_TRUE(world.GetScene().FindObjectsOfType<Quarnel::Bot::V3::BotV3Debugger>(true).empty());
  EXPECT_FALSE(world.GetScene().Find("DebugTool"));
  // The unaltered content is the control: the same lookups find the tool and its seven debuggers
  // here, so the empty results above come from the switch.
  GameWorldOptions shipped;
  shipped.contentDir = ContentDir();
  GameWorld developer(std::move(shipped));
  ASSERT_NE(developer.DebugTools(), nullptr);
  EXPECT_EQ(developer.GetScene().FindObjectsOfType<Quarnel::Bot::V3::BotV3Debugger>(true).size(), 7u);
}

}  // namespace

namespace {

// The tool's own toggle defaults to false, so a tool that applied its default on start would
// switch the forced tutorial off again.
TEST(DebugToolFlow, TheToolDoesNotUndoTheTutorialSwitchOfTheCommandLine) {
  GameWorldOptions options;
  options.contentDir = ContentDir();
  options.tutorial = true;
  GameWorld world(std::move(options));
  ASSERT_TRUE(world.Ok());
  // Thirty steps of 1/60 make half a second of game time, in which the tool has to start; the
  // assertion on HasStarted below confirms that it did.
  for (int i = 0; i < 30; ++i) world.Step(1.f / 60);
  auto handlers = world.GetScene().FindObjectsOfType<UIFirstLevelHandler>(true);
  ASSERT_FALSE(handlers.empty());
  EXPECT_TRUE(handlers.front()->IsForceFirstLevel());
  auto tool = world.DebugTools()->Tool();
  ASSERT_TRUE(tool && tool->HasStarted());
  // Stays false both when the toggle is off and when no toggle has that label, so the one
  // expectation at the end covers both.
  bool shown = false;
  for (const auto& w : tool->Widgets())
    if (auto* toggle = dynamic_cast<Quarnel::DebugTool::ToggleWidget*>(w.Get()); toggle && w->Label() == "Tutorial on every level")
      shown = toggle->Value();
  EXPECT_TRUE(shown);
}

}  // namespace
