// The result screens, the reward box and offline earning in the whole game, through
// scenarios: what a win, a tripled win and a loss pay, and what the box gives.
#include <algorithm>
#include <fstream>

#include "GameWorldFixture.h"

namespace {

constexpr float LEVEL_1_REWARD = 40;  // GetReward(1) of content/config/meta_config.json

bool Contains(const nlohmann::json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

int Count(const nlohmann::json& analytics, const std::string& name) {
  return static_cast<int>(std::count_if(analytics.begin(), analytics.end(),
                                        [&](const nlohmann::json& row) { return row["name"] == name; }));
}

// Returns the first row with that name, or null when there is none, so callers assert on it before
// use. The pointer leads into the given list and must not outlive it.
const nlohmann::json* Find(const nlohmann::json& analytics, const std::string& name) {
  for (const auto& row : analytics)
    if (row["name"] == name) return &row;
  return nullptr;
}

// Every skin of the game's catalogue as owned prefs entries.
std::string EverySkinOwned() {
  std::ifstream file(ContentDir() + "/config/skins.json");
  auto skins = nlohmann::json::parse(file);
  // Each entry starts with a comma, so the result can only be spliced in after another prefs
  // entry. A skin with the id "x" adds , "Skin_x": "IsAvailable#True|" to the text.
  std::string prefs;
  for (const auto& skin : skins["skins"])
    prefs += ", \"Skin_" + skin["id"].get<std::string>() + "\": \"IsAvailable#True|\"";
  return prefs;
}

// Starts the match and wins it with the W key, ending on the result screen. It has no comma at
// either end, so callers add their own. The level is the one a store without saved progress begins
// on, so callers set no level prefs.
const std::string WIN_LEVEL_1 = R"({"raise": "Started"}, {"wait": 1.0}, {"key": "W"}, {"wait": 1.0})";

}  // namespace

TEST(ProgressionFlow, AWinPaysTheLevelRewardAndTheAdTriplesIt) {
  struct Case {
    std::string steps;
    float paid;
  };
  // Three ways out of the win screen: declining pays 40, a watched ad followed by Claim pays 3 *
  // 40 = 120, and an ad closed early leaves the plain 40 to be taken with NoThanks.
  const Case cases[] = {
      {R"({"press": "NoThanks"})", LEVEL_1_REWARD},
      {R"({"press": "Triple"}, {"wait": 0.2}, {"ad": "watch"}, {"wait": 1.0}, {"press": "Claim"})", 3 * LEVEL_1_REWARD},
      {R"({"press": "Triple"}, {"wait": 0.2}, {"ad": "close"}, {"wait": 1.0}, {"press": "NoThanks"})", LEVEL_1_REWARD},
  };
  for (const Case& c : cases) {
    // One query comes before the case's own steps and one after, so the first line must look the
    // same in each case and only the second shows what the choice paid.
    auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1}, "steps": [)" + WIN_LEVEL_1 +
                               R"(, {"query": "state"}, )" + c.steps + R"(, {"wait": 0.5}, {"query": "state"}]})");
    // A failing step cuts the output short, so the line count catches it and the scenario's error
    // is printed with the failure.
    ASSERT_EQ(run.lines.size(), 2u) << run.error;
    const auto& shown = run.lines[0];
    // Zero here also proves that the amount in the second line was paid by the button and not on
    // show.
    EXPECT_EQ(shown["currencies"]["Soft"], 0) << "a win pays on claim";
    EXPECT_EQ(shown["texts"]["Reward"], "+40<sprite=0>");
    EXPECT_EQ(shown["texts"]["TripleLabel"], "CLAIM X3");
    EXPECT_EQ(shown["texts"]["TripleReward"], "120 <sprite=0>");
    const auto& claimed = run.lines[1];
    EXPECT_EQ(claimed["currencies"]["Soft"], c.paid) << c.steps;
    auto* finish = Find(claimed["analytics"], "level_finish");
    ASSERT_TRUE(finish) << c.steps;
    // Analytics must report what was really paid, so the tripled case expects 120 and not the base
    // reward.
    EXPECT_EQ((*finish)["params"]["reward_soft"], static_cast<int>(c.paid));
    EXPECT_TRUE(Contains(claimed["screen"], "Fillbox")) << "level 1 has one stage: its win fills the box";
  }
}

TEST(ProgressionFlow, TheTripledCountEndsAtThreeTimesTheRoundedReward) {
  // The query comes before Claim is pressed, so it reads the finished count while the screen is
  // still up.
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1}, "steps": [)" + WIN_LEVEL_1 +
                             R"(, {"press": "Triple"}, {"wait": 0.2}, {"ad": "watch"}, {"wait": 1.0},
                             {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  EXPECT_EQ(run.lines[0]["texts"]["Reward"], "+120<sprite=0>");
  EXPECT_FALSE(run.lines[0]["texts"].contains("TripleLabel")) << "the offer is gone";
  EXPECT_TRUE(run.lines[0]["texts"].contains("ClaimLabel"));
}

TEST(ProgressionFlow, ALossPaysAFifthOnShowAndReportsIt) {
  // The first query is taken before any button is pressed, so the payment it shows can only come
  // from the screen appearing. The second follows TryAgain and would reveal a second payment.
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1}, "steps": [{"raise": "Started"}, {"wait": 1.0},
    {"key": "L"}, {"wait": 1.0}, {"query": "state"}, {"press": "TryAgain"}, {"wait": 0.5}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 2u) << run.error;
  EXPECT_TRUE(Contains(run.lines[0]["screen"], "Lose"));
  // 40 / 5 = 8, the same number that the text and the analytics below must show.
  EXPECT_EQ(run.lines[0]["currencies"]["Soft"], LEVEL_1_REWARD / 5);
  EXPECT_EQ(run.lines[0]["texts"]["Consolation"], "8 <sprite=0>");
  auto* finish = Find(run.lines[0]["analytics"], "level_finish");
  ASSERT_TRUE(finish);
  EXPECT_EQ((*finish)["params"]["reward_soft"], 8);
  EXPECT_TRUE(Contains(run.lines[1]["screen"], "Menu"));
  EXPECT_EQ(run.lines[1]["currencies"]["Soft"], LEVEL_1_REWARD / 5) << "paid once";
}

TEST(ProgressionFlow, AFullBoxGivesASkinThatAnAdUnlocksAndPutsOn) {
  // Declining the tripled reward leads on to the box, which the level's single stage has filled;
  // the wait of two seconds gives it time to open and draw a skin before the first query.
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1}, "steps": [)" + WIN_LEVEL_1 +
                             R"(, {"press": "NoThanks"}, {"wait": 2.0}, {"query": "state"}, {"press": "Unlock"},
                             {"wait": 0.2}, {"ad": "watch"}, {"wait": 0.5}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 2u) << run.error;
  const auto& drawn = run.lines[0];
  EXPECT_EQ(drawn["fillbox"]["progress"], 0) << "opening starts the box over";
  std::string id;
  // The test doesn't fix which skin is drawn, so it is recognised by its state: owned and still
  // locked. Should several match, the last one is kept.
  for (const auto& [skin, state] : drawn["skins"].items())
    if (state["owned"] == true && state["locked"] == true) id = skin;
  ASSERT_FALSE(id.empty()) << "the drawn skin is owned and locked";
  EXPECT_TRUE(drawn["texts"].contains("UnlockLabel"));
  EXPECT_FALSE(drawn["texts"].contains("NoElements"));
  const auto& unlocked = run.lines[1];
  // Compares the whole object, so the skin must be unlocked and put on in one go, and an extra
  // field would fail too.
  EXPECT_EQ(unlocked["skins"][id], nlohmann::json({{"owned", true}, {"locked", false}, {"current", true}}));
  auto* unlock = Find(unlocked["analytics"], "skin_unlock");
  ASSERT_TRUE(unlock);
  EXPECT_EQ((*unlock)["params"]["unlock_type"], "fillbox");
  EXPECT_TRUE(unlocked["texts"].contains("ContinueLabel"));
}

TEST(ProgressionFlow, AClosedUnlockAdLeavesTheSkinLockedAndTheButtons) {
  // The same path up to the ad, which is closed instead of watched. There must be no unlock event,
  // and both buttons must still be offered so the player can try again or decline.
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1}, "steps": [)" + WIN_LEVEL_1 +
                             R"(, {"press": "NoThanks"}, {"wait": 2.0}, {"press": "Unlock"}, {"wait": 0.2},
                             {"ad": "close"}, {"wait": 0.5}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  EXPECT_EQ(Count(run.lines[0]["analytics"], "skin_unlock"), 0);
  EXPECT_TRUE(run.lines[0]["texts"].contains("UnlockLabel"));
  EXPECT_TRUE(run.lines[0]["texts"].contains("NoThanksLabel"));
}

TEST(ProgressionFlow, WithEverySkinOwnedTheBoxSaysSoAndOnlyContinues) {
  // The owned skins go in directly after the first prefs entry, where their leading comma fits.
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1)" + EverySkinOwned() + R"(}, "steps": [)" +
                             WIN_LEVEL_1 + R"(, {"press": "NoThanks"}, {"wait": 2.0}, {"query": "state"},
                             {"press": "Continue"}, {"wait": 0.5}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 2u) << run.error;
  EXPECT_TRUE(run.lines[0]["texts"].contains("NoElements"));
  // With nothing to draw there is nothing to unlock, so Continue is the way on to the menu.
  EXPECT_FALSE(run.lines[0]["texts"].contains("UnlockLabel"));
  EXPECT_EQ(run.lines[0]["fillbox"]["full"], false) << "the box is still reset";
  EXPECT_TRUE(Contains(run.lines[1]["screen"], "Menu"));
}

TEST(ProgressionFlow, TheBoxFillsPerStageWonAndNotOnALoss) {
  // Level 3 has two stages.
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1, "saved_level_raw": 2, "saved_level_num": 2,
    "absolute-level-num": 3}, "steps": [{"query": "state"}, {"raise": "Started"}, {"wait": 1.0}, {"key": "L"},
    {"wait": 1.0}, {"query": "state"}, {"press": "TryAgain"}, {"wait": 1.0}, {"raise": "Started"}, {"wait": 1.0},
    {"key": "W"}, {"wait": 1.0}, {"query": "state"}]})");
  // The three lines show the box before play, after a lost match and after a won one.
  ASSERT_EQ(run.lines.size(), 3u) << run.error;
  // Two stages give two steps, so each win is worth half a box.
  EXPECT_EQ(run.lines[0]["fillbox"], nlohmann::json({{"progress", 0}, {"steps", 2}, {"full", false}}));
  // The loss leaves the progress at 0, so the win that follows counts from an empty box.
  EXPECT_EQ(run.lines[1]["fillbox"]["progress"], 0);
  // One win out of two steps is 1 / 2 = 0.5, which the screen shows as 50%.
  EXPECT_EQ(run.lines[2]["fillbox"]["progress"], 0.5);
  EXPECT_EQ(run.lines[2]["texts"]["FillboxPercent"], "50%");
}
