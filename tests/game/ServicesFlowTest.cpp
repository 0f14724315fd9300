// The services in the whole game, through scenarios: privacy, settings, the
// banner, interstitials after a break and a win, the rating prompt over days.
#include <algorithm>

#include "GameWorldFixture.h"

namespace {

bool Contains(const nlohmann::json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Adds to or overwrites what the target holds and removes nothing, so a caller that wants an exact
// copy has to empty the target first.
void CopyPrefs(const engine::Prefs& from, engine::Prefs& to) {
  for (const auto& key : from.Keys()) {
    auto value = from.Get(key);
    if (!value) continue;
    std::visit(
        [&to, &key](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // The stored type is kept, so an int comes back as an int after a relaunch. The test
          // must be made at compile time, because a string value would not compile as an argument
          // to SetInt. Whatever is neither int nor float goes to SetString.
          if constexpr (std::is_same_v<V, int>) to.SetInt(key, v);
          else if constexpr (std::is_same_v<V, float>) to.SetFloat(key, v);
          else to.SetString(key, v);
        },
        *value);
  }
}

// One launch of the game on `store`, which keeps what the launch wrote.
ScenarioRun Launch(const std::string& text, engine::MemoryPrefs& store) {
  ScenarioRun run;
  // Parsing happens outside the try below, so a malformed script throws out of Launch and fails
  // the test instead of filling run.error.
  ScenarioScript script = ScenarioScript::Parse(text);
  GameWorldOptions options;
  options.seed = script.seed;
  options.contentDir = ContentDir();
  auto prefs = std::make_unique<engine::MemoryPrefs>();
  // The store goes in first and the script's own prefs second, so a value named in the script wins
  // over one kept from an earlier launch.
  CopyPrefs(store, *prefs);
  script.WritePrefs(*prefs);
  options.prefs = std::move(prefs);
  // Has to run before the options are moved into the world on the next line.
  script.Configure(options);
  GameWorld world(std::move(options));
  std::ostringstream out;
  try {
    ScenarioRunner runner(world, script, out);
    runner.Run();
  } catch (const ScenarioError& e) {
    // A failing step ends the run but not the launch: the lines written before it are still
    // parsed, and the store still receives what the game had saved by then.
    run.error = e.what();
  }
  // Emptied first so that a key the launch deleted does not live on in the store. The prefs are
  // read from the world itself, since the local pointer was moved away.
  store.DeleteAll();
  CopyPrefs(world.GetPrefs(), store);
  std::istringstream in(out.str());
  // The runner writes one JSON document per line, one for each state query.
  for (std::string line; std::getline(in, line);) run.lines.push_back(nlohmann::json::parse(line));
  return run;
}

}  // namespace

TEST(ServicesFlow, ThePrivacyScreenOpensOnAFreshProfileAndNotAfterItWasAccepted) {
  engine::MemoryPrefs store;
  // Three queries give three lines: at the start, after 0.6 s with the privacy screen up, and 0.5
  // s after Accept.
  auto first = Launch(R"({"steps": [{"query": "state"}, {"wait": 0.6}, {"query": "state"}, {"press": "Accept"},
    {"wait": 0.5}, {"query": "state"}]})", store);
  ASSERT_EQ(first.lines.size(), 3u) << first.error;
  EXPECT_TRUE(Contains(first.lines[1]["screen"], "Privacy"));
  EXPECT_TRUE(first.lines[1]["texts"].contains("AcceptLabel"));
  EXPECT_FALSE(Contains(first.lines[2]["screen"], "Privacy"));
  EXPECT_EQ(first.lines[2]["prefs"]["privacy_accepted"], 1);
  // The script sets no prefs, so the acceptance can only come from the store that the first launch
  // filled.
  auto second = Launch(R"({"steps": [{"wait": 2.0}, {"query": "state"}]})", store);
  ASSERT_EQ(second.lines.size(), 1u) << second.error;
  EXPECT_FALSE(Contains(second.lines[0]["screen"], "Privacy"));
}

TEST(ServicesFlow, LeavingThePrivacyScreenRecordsNothingAndItAsksAgainNextTime) {
  engine::MemoryPrefs store;
  // The network answers late here, so the screen is only opened from the settings.
  auto first = Launch(R"({"ads": {"loadSeconds": 100}, "steps": [{"wait": 1.0}, {"press": "SettingsButton"}, {"wait": 0.5},
    {"press": "PrivacyButton"}, {"wait": 0.5}, {"press": "PrivacyPolicy"}, {"press": "Back"}, {"wait": 0.5},
    {"query": "state"}]})", store);
  ASSERT_EQ(first.lines.size(), 1u) << first.error;
  EXPECT_EQ(first.lines[0]["opened"], nlohmann::json::array({"https://tarvo.example/privacy"}));
  // The key has to be absent, not 0: opening the policy and going back leaves no answer behind.
  EXPECT_FALSE(first.lines[0]["prefs"].contains("privacy_accepted"));
  auto second = Launch(R"({"steps": [{"wait": 1.0}, {"query": "state"}]})", store);
  // Uses at(0) so that a launch without any line throws here instead of reading past the end.
  EXPECT_TRUE(Contains(second.lines.at(0)["screen"], "Privacy"));
}

TEST(ServicesFlow, TheVibrationSwitchIsStoredAndShownAfterARelaunch) {
  engine::MemoryPrefs store;
  // The first query shows the switch while on, the second right after the tap: the stored value is
  // 0 and the OFF label has replaced the ON label.
  auto first = Launch(R"({"prefs": {"privacy_accepted": 1}, "appVersion": "1.2.3", "steps": [{"wait": 0.6},
    {"press": "SettingsButton"}, {"wait": 0.5}, {"query": "state"}, {"press": "VibrationToggle"}, {"query": "state"}]})",
                      store);
  ASSERT_EQ(first.lines.size(), 2u) << first.error;
  EXPECT_EQ(first.lines[0]["texts"]["Version"], "v1.2.3");
  EXPECT_EQ(first.lines[0]["texts"]["VibrationOn"], "ON");
  EXPECT_EQ(first.lines[1]["prefs"]["IsVibrationOn"], 0);
  EXPECT_EQ(first.lines[1]["texts"]["VibrationOff"], "OFF");
  EXPECT_FALSE(first.lines[1]["texts"].contains("VibrationOn"));
  // Again no prefs in the script, so the switch is off only through the store. A touch down and up
  // at the same point is a tap that selects the building there.
  auto second = Launch(R"({"steps": [{"wait": 0.6}, {"press": "SettingsButton"}, {"wait": 0.5}, {"query": "state"},
    {"raise": "Started"}, {"wait": 1.0}, {"touch": {"phase": "down", "world": [0, -4.8]}},
    {"touch": {"phase": "up", "world": [0, -4.8]}}, {"query": "state"}]})", store);
  ASSERT_EQ(second.lines.size(), 2u) << second.error;
  EXPECT_EQ(second.lines[0]["texts"]["VibrationOff"], "OFF");
  EXPECT_EQ(second.lines[1]["vibrations"]["peek"], 0) << "a selection plays nothing while vibration is off";
}

// The counterpart of the test above: the same tap at the same point, but with vibration left at
// its default, so the zero there is due to the switch and not to a missed building.
TEST(ServicesFlow, SelectingABuildingPlaysAPeekWhileVibrationIsOn) {
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1}, "steps": [{"raise": "Started"}, {"wait": 1.0},
    {"touch": {"phase": "down", "world": [0, -4.8]}}, {"touch": {"phase": "up", "world": [0, -4.8]}},
    {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  EXPECT_GE(run.lines[0]["vibrations"]["peek"], 1);
}

TEST(ServicesFlow, TheBannerComesAtGameLaunchOnceTheFirstLevelHasLoaded) {
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1}, "steps": [{"wait": 1.0}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  const auto& s = run.lines[0];
  EXPECT_TRUE(s["ads"]["initialized"]);
  EXPECT_TRUE(s["ads"]["banner"]);
  EXPECT_TRUE(Contains(s["screen"], "Banner"));
  ASSERT_FALSE(s["analytics"].empty());
  const auto& row = s["analytics"][0];
  EXPECT_EQ(row["name"], "video_ads_watch");
  // The whole object is compared, so an extra or missing parameter fails as well as a wrong value.
  EXPECT_EQ(row["params"], nlohmann::json({{"ad_type", "banner"}, {"placement", "game_launch"},
                                           {"result", "watched"}, {"connection", true}}));
}

TEST(ServicesFlow, OfflineTheAdRowsSayNoConnection) {
  auto run = RunScenarioText(R"({"online": false, "prefs": {"privacy_accepted": 1},
    "steps": [{"wait": 1.0}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  EXPECT_EQ(run.lines[0]["analytics"][0]["params"]["connection"], false);
}

// After each break the menu's play button is dead for a second, then an
// interstitial is asked for; the fourth break past level 2 shows one.
TEST(ServicesFlow, BreaksAskForInterstitialsAndThePlayButtonWaitsForThem) {
  // One break: start a match, leave it after a second, confirm, then wait 0.5 s. The text ends in
  // a comma so that copies can be joined and followed by another step.
  std::string breakStep = R"({"raise": "Started"}, {"wait": 1.0}, {"press": "Leave"}, {"wait": 0.2},
    {"press": "ConfirmLeave"}, {"wait": 0.5},)";
  // One break comes before the first query and three after it, so the second query follows the
  // fourth break. Stored level 4 is past the level 2 limit. The 0.6 s added to the break's own 0.5
  // s gets past the one-second delay.
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1, "absolute-level-num": 4}, "steps": [{"wait": 30},)" +
                             breakStep + R"({"query": "state"}, {"wait": 0.6},)" + breakStep + breakStep + breakStep +
                             R"({"wait": 0.6}, {"query": "state"}, {"ad": "close"}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 3u) << run.error;
  EXPECT_TRUE(Contains(run.lines[0]["screen"], "Menu"));
  EXPECT_EQ(run.lines[1]["ads"]["showing"], nlohmann::json({{"type", "interstitial"}, {"placement", "break"}}));
  EXPECT_TRUE(Contains(run.lines[1]["screen"], "AdCard"));
  // Closing an interstitial still counts as "watched"; there is no reward to lose, unlike with the
  // store's ads.
  EXPECT_EQ(run.lines[2]["ads"]["shown"],
            nlohmann::json::array({{{"type", "interstitial"}, {"placement", "break"}, {"result", "watched"}}}));
  EXPECT_FALSE(Contains(run.lines[2]["screen"], "AdCard"));
}

TEST(ServicesFlow, ThePlayButtonTakesNoTapInTheSecondAfterABreak) {
  // The first press comes 0.5 s after the confirmation, inside the dead second. The next one comes
  // 0.5 + 0.2 + 1.0 = 1.7 s after it and goes through. The early press is no error, so the run
  // continues.
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1}, "steps": [{"raise": "Started"}, {"wait": 1.0},
    {"press": "Leave"}, {"wait": 0.2}, {"press": "ConfirmLeave"}, {"wait": 0.5},
    {"press": "Play"}, {"wait": 0.2}, {"query": "state"}, {"wait": 1.0},
    {"press": "Play"}, {"wait": 0.2}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 2u) << run.error;
  EXPECT_FALSE(Contains(run.lines[0]["uiEvents"], "FindOpponent"));
  EXPECT_TRUE(Contains(run.lines[1]["uiEvents"], "FindOpponent"));
}

TEST(ServicesFlow, TheRatingPromptFollowsItsConstraintsAndCooldownOverDays) {
  // A one-stage level fills the reward box with every win; its screen asks for the rating.
  std::string win = R"({"raise": "Started"}, {"wait": 1.0}, {"key": "W"}, {"wait": 1.0}, {"press": "NoThanks"},
    {"wait": 2.0}, {"press": "NoThanks"}, {"wait": 0.5}, {"query": "state"})";
  const std::string oneStage = R"("level": "levels/level_01.json", )";
  engine::MemoryPrefs store;
  // Accepted in the store and not in a script, so it holds for each of the launches below.
  store.SetInt("privacy_accepted", 1);
  auto day1 = Launch(R"({)" + oneStage + R"("now": "2026-12-24T10:00:00", "steps": [)" + win + "," + win + "," + win +
                         R"(, {"press": "NotNow"}, {"wait": 0.5}, {"query": "state"}]})",
                     store);
  ASSERT_EQ(day1.lines.size(), 4u) << day1.error;
  EXPECT_FALSE(Contains(day1.lines[1]["screen"], "RateUs")) << "two games ended, three needed";
  EXPECT_TRUE(Contains(day1.lines[2]["screen"], "RateUs"));
  EXPECT_FALSE(Contains(day1.lines[3]["screen"], "RateUs"));
  // Dismissing the prompt writes the newest row, hence back(); a rate_result of 0 stands for no
  // rating given.
  const auto& rate = day1.lines[3]["analytics"].back();
  EXPECT_EQ(rate["name"], "rate_us");
  EXPECT_EQ(rate["params"], nlohmann::json({{"show_reason", "win_not_rated"}, {"rate_result", 0}}));
  EXPECT_EQ(day1.lines[3]["prefs"]["rate_game_ended"], 3);

  auto day3 = Launch(R"({)" + oneStage + R"("now": "2026-12-26T10:00:00", "steps": [)" + win + "]}", store);
  EXPECT_FALSE(Contains(day3.lines.at(0)["screen"], "RateUs")) << "two days into a three-day cooldown";
  // Starts at the same time as the launch before, but moves the clock on by 86400 s, one day. That
  // makes it 27 December, three days after the prompt of the 24th, so the cooldown is over.
  auto day4 = Launch(R"({)" + oneStage + R"("now": "2026-12-26T10:00:00", "steps": [{"clock": 86400}, )" + win +
                         R"(, {"press": "Star4"}, {"press": "Rate"}, {"wait": 0.5}, {"query": "state"}]})",
                     store);
  ASSERT_EQ(day4.lines.size(), 2u) << day4.error;
  EXPECT_TRUE(Contains(day4.lines[0]["screen"], "RateUs"));
  EXPECT_EQ(day4.lines[1]["opened"], nlohmann::json::array({"https://store.tarvo.example/apps/details?id=org.tarvo.game"}));
  EXPECT_EQ(day4.lines[1]["prefs"]["rate_was_rated"], 1);
  auto later = Launch(R"({"now": "2027-02-01T10:00:00", "steps": [{"wait": 1.0}, {"press": "SettingsButton"},
    {"wait": 0.5}, {"query": "state"}]})", store);
  EXPECT_FALSE(later.lines.at(0)["texts"].contains("RateUsButtonLabel")) << "rated this version: no rate button";
}

TEST(ServicesFlow, BadServiceStepsStopTheRunNamingTheStep) {
  // The error is only a part of the expected message, so the wording around it may change. The
  // rows cover bad top-level fields as well as bad steps.
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {Case{R"({"ads": {"fill": 2}})", "\"fill\" must be between 0 and 1"},
                        Case{R"({"ads": {"latency": 1}})", "unknown field \"latency\""},
                        Case{R"({"now": "24.12.2026"})", "\"now\""},
                        Case{R"({"online": "yes"})", "\"online\" must be true or false"},
                        Case{R"({"steps": [{"wait": 0.1}, {"clock": "1h"}]})", "step 2"},
                        Case{R"({"steps": [{"ad": "skip"}]})", "unknown ad action \"skip\""},
                        Case{R"({"steps": [{"advertise": {"type": "video", "placement": "x"}}]})", "unknown ad type"}}) {
    // Here errors from parsing and from running both arrive in run.error, so one loop can check
    // them all.
    auto run = RunScenarioText(c.text);
    EXPECT_NE(run.error.find(c.error), std::string::npos) << c.text << " -> " << run.error;
  }
}
