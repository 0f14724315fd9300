// The skin store in the whole game, through scenarios: opening it from the menu, pages,
// trying a skin on, buying with soft currency or an ad, unlocking a locked skin, the
// free coins, the marks that point at locked skins, and the reward box's tile.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

#include "GameWorldFixture.h"
#include "engine/GameObject.h"
#include "skins/TarvoSkin.h"
#include "ui/UIStore.h"
#include "ui/UIStoreElement.h"

namespace {

// Gives the first row of that name, or null if there is none. The pointer leads into the caller's
// JSON, so the run has to outlive it.
const nlohmann::json* Find(const nlohmann::json& analytics, const std::string& name) {
  for (const auto& row : analytics)
    if (row["name"] == name) return &row;
  return nullptr;
}

int Count(const nlohmann::json& analytics, const std::string& name) {
  return static_cast<int>(std::count_if(analytics.begin(), analytics.end(),
                                        [&](const nlohmann::json& row) { return row["name"] == name; }));
}

bool Shows(const nlohmann::json& line, const std::string& screen) {
  const auto& list = line["screen"];
  return std::find(list.begin(), list.end(), screen) != list.end();
}

// A scenario that starts on the menu with `prefs` (JSON members) and runs `steps`.
std::string Scenario(const std::string& prefs, const std::string& steps) {
  // The store is already open when the caller's steps begin, one second into the run. Extra prefs
  // are joined with a comma only when there are some; the steps must hold at least one step and no
  // trailing comma, or the JSON breaks.
  return R"({"prefs": {"privacy_accepted": 1)" + (prefs.empty() ? "" : ", " + prefs) +
         R"(}, "steps": [{"wait": 0.5}, {"press": "StoreButton"}, {"wait": 0.5}, )" + steps + "]}";
}

// The same world as RunScenarioText, handed to `inspect` once the script has run.
void RunAndInspect(const std::string& text, const std::function<void(GameWorld&)>& inspect) {
  ScenarioScript script = ScenarioScript::Parse(text);
  GameWorldOptions options;
  options.contentDir = ContentDir();
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  script.WritePrefs(*options.prefs);
  script.Configure(options);
  GameWorld world(std::move(options));
  // A failed ASSERT only leaves this helper: the callback is then not run and the calling test
  // goes on.
  ASSERT_TRUE(world.Ok());
  std::ostringstream out;
  ScenarioRunner runner(world, script, out);
  // Nothing is caught here, so a step that cannot be carried out throws and fails the test by
  // itself.
  runner.Run();
  // The world dies when this function returns, so the callback must not keep pointers or Refs into
  // it.
  inspect(world);
}

bool ActiveByName(engine::Scene& scene, const std::string& name) {
  engine::GameObject* found = nullptr;
  // Held in a std::function so that it can call itself for the children. It visits inactive
  // objects too, and if a name occurs more than once the last one visited counts.
  std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& object) {
    if (object.name() == name) found = &object;
    for (auto& child : object.children()) walk(*child);
  };
  for (auto& root : scene.roots()) walk(*root);
  // A missing object is a failure of its own, so a false result cannot quietly come from a
  // misspelt name.
  EXPECT_TRUE(found) << name;
  // True only if the object and all its parents are active, so anything inside a closed screen
  // reads as inactive.
  return found && found->activeInHierarchy();
}

// Two prefs members that put fighter_star into the state "owned but still locked": the first makes
// it available, the second locks it. It has no braces because Scenario pastes it into its prefs
// object.
const std::string LOCKED_STAR = R"("Skin_fighter_star": "IsAvailable#True|", "Skin__locked_fighter_star": 1)";

}  // namespace

TEST(SkinStoreFlow, TheMenuOpensTheStoreOnItsFirstPageAndItsCloseGoesBack) {
  auto run = RunScenarioText(Scenario("", R"({"query": "state"}, {"press": "StoreClose"}, {"wait": 0.5},
                                            {"query": "state"})"));
  ASSERT_EQ(run.lines.size(), 2u) << run.error;
  const auto& open = run.lines[0];
  EXPECT_TRUE(Shows(open, "Store"));
  EXPECT_FALSE(Shows(open, "Menu"));
  EXPECT_EQ(open["texts"]["building_hutCost"], "<sprite=0>1000") << "a skin for sale shows its price";
  EXPECT_FALSE(open["texts"].contains("building_keepCost")) << "an owned skin has no price";
  EXPECT_FALSE(open["texts"].contains("fighter_squareCost")) << "the first page holds the buildings only";
  EXPECT_EQ(open["texts"]["StoreAddSoftAmount"], "<sprite=0>+175");
  EXPECT_EQ(open["texts"]["StoreOwned"], "OWNED") << "the worn skin starts selected";
  EXPECT_TRUE(Shows(run.lines[1], "Menu"));
}

TEST(SkinStoreFlow, APageShowsItsSkinsAndATapTriesOneOnUntilTheStoreCloses) {
  // The wait lets the tiles finish growing before one is tapped: the eighth starts 0.8 s after the
  // page opens and takes 0.15 s, so all are done after 0.95 s.
  auto run = RunScenarioText(Scenario("", R"({"press": "PageColors"}, {"wait": 1.5}, {"press": "color_green"},
    {"wait": 0.3}, {"query": "state"}, {"press": "StoreClose"}, {"wait": 0.5}, {"query": "state"})"));
  ASSERT_EQ(run.lines.size(), 2u) << run.error;
  const auto& trying = run.lines[0];
  EXPECT_EQ(trying["texts"]["color_plumCost"], "<sprite=0>600");
  EXPECT_FALSE(trying["texts"].contains("building_hutCost"));
  // Trying on changes only the current flag; the skin is worn without being owned.
  EXPECT_EQ(trying["skins"]["color_green"], nlohmann::json({{"owned", false}, {"locked", false}, {"current", true}}));
  EXPECT_EQ(trying["sides"]["First"]["color"], "color_green") << "the sides are recomputed at once";
  EXPECT_EQ(trying["texts"]["StorePrice"], "<sprite=0>300");
  EXPECT_TRUE(trying["texts"].contains("StoreWatchAndBuyLabel"));
  const auto& left = run.lines[1];
  EXPECT_EQ(left["skins"]["color_green"]["current"], false) << "a skin not bought is not kept";
  // Closing the store puts back the skin worn before the trial, for the sides as well.
  EXPECT_EQ(left["skins"]["color_blue"]["current"], true);
  EXPECT_EQ(left["sides"]["First"]["color"], "color_blue");
}

TEST(SkinStoreFlow, BuyingWithSoftCurrencyPaysThePriceOnlyWhenItCan) {
  struct Case {
    float balance;
    bool bought;
    float left;
  };
  // The price is 1000. Exactly 1000 is enough and leaves 0, 1200 leaves 200, and 999 is one short,
  // so nothing is bought or taken.
  const Case cases[] = {{1000, true, 0}, {1200, true, 200}, {999, false, 999}};
  for (const Case& c : cases) {
    auto run = RunScenarioText(Scenario(fmt::format(R"("Currency_Soft": {})", c.balance),
                                        R"({"press": "building_hut"}, {"wait": 0.2}, {"press": "StoreBuy"},
                                           {"wait": 0.6}, {"query": "state"}, {"press": "StoreClose"}, {"wait": 0.5},
                                           {"query": "state"})"));
    ASSERT_EQ(run.lines.size(), 2u) << run.error;
    const auto& line = run.lines[0];
    EXPECT_EQ(line["currencies"]["Soft"], c.left) << c.balance;
    EXPECT_EQ(line["skins"]["building_hut"]["owned"], c.bought) << c.balance;
    auto* unlock = Find(line["analytics"], "skin_unlock");
    // Ties the row to the purchase in both directions: it must exist after a sale and must be
    // missing after a refusal.
    ASSERT_EQ(unlock != nullptr, c.bought) << c.balance;
    if (unlock) {
      EXPECT_EQ((*unlock)["params"]["unlock_type"], "specific_currency");
      EXPECT_EQ((*unlock)["params"]["skin_type"], "Building");
      EXPECT_EQ(line["texts"]["StoreOwned"], "OWNED");
    }
    // The second line was taken after closing the store, where a skin that was only tried on has
    // been taken off again.
    EXPECT_EQ(run.lines[1]["skins"]["building_hut"]["current"], c.bought) << "bought, it stays on";
  }
}

TEST(SkinStoreFlow, AnOwnedSkinIsNotSoldAgain) {
  // Tapping an owned skin simply puts it on: no price appears, and the balance stays at 5000.
  auto run = RunScenarioText(Scenario(R"("Currency_Soft": 5000, "Skin_building_hut": "IsAvailable#True|")",
                                      R"({"press": "building_hut"}, {"wait": 0.2}, {"query": "state"})"));
  ASSERT_EQ(run.lines.size(), 1u) << run.error;
  EXPECT_FALSE(run.lines[0]["texts"].contains("StorePrice")) << "no buy button for an owned skin";
  EXPECT_EQ(run.lines[0]["currencies"]["Soft"], 5000);
  EXPECT_EQ(run.lines[0]["skins"]["building_hut"]["current"], true);
}

TEST(SkinStoreFlow, WatchAndBuyGrantsTheSkinAndEmptiesTheBalanceOnlyForAWatchedAd) {
  // The ending is both the ad step sent to the script and the case checked, so both runs differ
  // only in how the ad ends.
  for (const char* ending : {"watch", "close"}) {
    bool watched = std::string(ending) == "watch";
    auto run = RunScenarioText(Scenario(R"("Currency_Soft": 250)",
                                        std::string(R"({"press": "building_dome"}, {"wait": 0.2},
                                           {"press": "StoreWatchAndBuy"}, {"wait": 0.2}, {"ad": ")") + ending +
                                            R"("}, {"wait": 0.6}, {"query": "state"})"));
    ASSERT_EQ(run.lines.size(), 1u) << run.error;
    const auto& line = run.lines[0];
    EXPECT_EQ(line["skins"]["building_dome"]["owned"], watched) << ending;
    // A watched ad takes the whole balance, here 250 down to 0, as part payment. A closed one
    // takes nothing.
    EXPECT_EQ(line["currencies"]["Soft"], watched ? 0 : 250) << ending;
    EXPECT_EQ(Count(line["analytics"], "skin_unlock"), watched ? 1 : 0) << ending;
    if (watched) {
      EXPECT_EQ((*Find(line["analytics"], "skin_unlock"))["params"]["unlock_type"], "specific_currency_ads");
    } else {
      EXPECT_TRUE(line["texts"].contains("StoreWatchAndBuyLabel")) << "a closed ad leaves the buttons";
    }
  }
}

TEST(SkinStoreFlow, ALockedSkinComesLastAndAnAdUnlocksAndPutsItOn) {
  for (const char* ending : {"close", "watch"}) {
    bool watched = std::string(ending) == "watch";
    // No buy button is pressed: tapping the locked tile itself asks for the ad, which the next
    // step watches or closes.
    auto run = RunScenarioText(Scenario(LOCKED_STAR, std::string(R"({"press": "PageFighters"}, {"wait": 1.5},
      {"press": "fighter_star"}, {"wait": 0.2}, {"ad": ")") + ending + R"("}, {"wait": 0.6}, {"query": "state"})"));
    ASSERT_EQ(run.lines.size(), 1u) << run.error;
    const auto& line = run.lines[0];
    // The skin is owned in both runs. Watching clears the lock and puts the skin on in one go;
    // closing leaves it locked and not worn.
    EXPECT_EQ(line["skins"]["fighter_star"],
              nlohmann::json({{"owned", true}, {"locked", !watched}, {"current", watched}})) << ending;
    EXPECT_EQ(line["skins"]["fighter_round"]["current"], !watched) << "declining leaves the worn skin on";
    auto* unlock = Find(line["analytics"], "skin_unlock");
    ASSERT_EQ(unlock != nullptr, watched) << ending;
    if (unlock) {
      // An unlock in the store is told apart from a purchase by its type, though both write the
      // same kind of row.
      EXPECT_EQ((*unlock)["params"]["unlock_type"], "unlock_in_store");
    }
  }
}

TEST(SkinStoreFlow, LockedSkinsAreListedAfterTheUnlockedOnes) {
  RunAndInspect(Scenario(LOCKED_STAR, R"({"press": "PageFighters"}, {"wait": 1.5})"), [](GameWorld& world) {
    auto store = world.GetScene().FindObjectOfType<UIStore>();
    ASSERT_TRUE(store);
    std::vector<std::string> order;
    // The elements are read in the order the page lists them, so the locked star has to be the
    // last of the five.
    for (auto& element : store->Elements()) order.push_back(element->Skin()->Id());
    EXPECT_EQ(order, (std::vector<std::string>{"fighter_round", "fighter_square", "fighter_triangle",
                                               "fighter_diamond", "fighter_star"}));
  });
}

TEST(SkinStoreFlow, MarksPointAtAnOwnedSkinWaitingForItsUnlock) {
  struct Case {
    std::string prefs, steps;
    bool menuMark, fightersAlert;
  };
  // Three situations: no locked skin, so no marks; one waiting, so both marks; and one waiting
  // that is unlocked with an ad before leaving, so both marks are gone again.
  const Case cases[] = {
      {"", R"({"press": "StoreClose"}, {"wait": 0.5})", false, false},
      {LOCKED_STAR, R"({"press": "StoreClose"}, {"wait": 0.5})", true, true},
      {LOCKED_STAR, R"({"press": "PageFighters"}, {"wait": 1.5}, {"press": "fighter_star"}, {"wait": 0.2},
        {"ad": "watch"}, {"wait": 0.5}, {"press": "StoreClose"}, {"wait": 0.5})", false, false},
  };
  for (const Case& c : cases)
    RunAndInspect(Scenario(c.prefs, c.steps), [&](GameWorld& world) {
      EXPECT_EQ(ActiveByName(world.GetScene(), "StoreMark"), c.menuMark) << c.prefs << c.steps;
      // The store was closed by the script, so the search has to include inactive objects.
      auto store = world.GetScene().FindObjectOfType<UIStore>(true);
      ASSERT_TRUE(store);
      // Without this the alerts would read as inactive whatever their own state, because
      // ActiveByName also looks at the parents.
      store->gameObject().SetActive(true);  // the alerts are the store's children
      EXPECT_EQ(ActiveByName(world.GetScene(), "PageFightersAlert"), c.fightersAlert) << c.prefs << c.steps;
      // The waiting skin is a fighter, so the buildings page must stay unmarked in all the cases.
      EXPECT_FALSE(ActiveByName(world.GetScene(), "PageBuildingsAlert"));
    });
}

TEST(SkinStoreFlow, AnAdAddsTheStoresCoinsOnlyWhenWatched) {
  for (const char* ending : {"watch", "close"}) {
    auto run = RunScenarioText(Scenario(R"("Currency_Soft": 10)", std::string(R"({"press": "StoreAddSoft"},
      {"wait": 0.2}, {"ad": ")") + ending + R"("}, {"wait": 0.8}, {"query": "state"})"));
    ASSERT_EQ(run.lines.size(), 1u) << run.error;
    // The store's offer is 175 coins: 10 + 175 = 185 after a watched ad, and still 10 after a
    // closed one.
    EXPECT_EQ(run.lines[0]["currencies"]["Soft"], std::string(ending) == "watch" ? 185 : 10) << ending;
  }
}

TEST(SkinStoreFlow, TheRewardBoxShowsTheDrawnSkinAsAStoreTile) {
  RunAndInspect(R"({"prefs": {"privacy_accepted": 1}, "steps": [{"raise": "Started"}, {"wait": 1.0}, {"key": "W"},
    {"wait": 1.0}, {"press": "NoThanks"}, {"wait": 2.0}]})",
                [](GameWorld& world) {
                  // Searches active objects only, so tiles of the closed store are not counted.
                  auto tiles = world.GetScene().FindObjectsOfType<UIStoreElement>();
                  ASSERT_EQ(tiles.size(), 1u) << "one tile, under the box's holder";
                  auto* skin = tiles[0]->Skin();
                  ASSERT_TRUE(skin);
                  // Available and locked together is the state LOCKED_STAR sets up by hand: the
                  // box gives the skin, but it still has to be unlocked.
                  EXPECT_TRUE(skin->IsAvailable());
                  EXPECT_TRUE(skin->IsLocked());
                  EXPECT_EQ(tiles[0]->gameObject().name(), skin->Id());
                  // The cost label must exist on the tile and be hidden, since ActiveByName fails
                  // on a missing object.
                  EXPECT_FALSE(ActiveByName(world.GetScene(), skin->Id() + "Cost")) << "a reward tile has no price";
                  EXPECT_FALSE(ActiveByName(world.GetScene(), "Locker")) << "nor a lock";
                });
}

TEST(SkinStoreFlow, AFullBoxOnTheMenuOpensFromItsButton) {
  // The stored progress of 1.0 is a full box, shown as 100% with an OPEN button before anything is
  // played.
  auto run = RunScenarioText(R"({"prefs": {"privacy_accepted": 1, "fillbox_prefs": 1.0}, "steps": [{"wait": 1.0},
    {"query": "state"}, {"press": "OpenBox"}, {"wait": 2.5}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 2u) << run.error;
  EXPECT_EQ(run.lines[0]["texts"]["MenuBoxPercent"], "100%");
  EXPECT_EQ(run.lines[0]["texts"]["OpenBoxLabel"], "OPEN");
  const auto& box = run.lines[1];
  EXPECT_TRUE(Shows(box, "Fillbox"));
  // Opening uses up the progress, so the box starts again from 0.
  EXPECT_EQ(box["fillbox"]["progress"], 0);
  EXPECT_TRUE(box["texts"].contains("UnlockLabel")) << "the box gave a skin to unlock";
}

TEST(SkinStoreFlow, TheOfferedUpgradeCardSwingsItsAdLabel) {
  // Plays a campaign kept as a scenario file in the source tree. The extra half second added below
  // gives the label time to swing away from its rest position.
  std::ifstream file(std::string(TARVO_SOURCE_DIR) + "/tests/scenarios/progression_campaign.json");
  auto script = nlohmann::json::parse(file);
  script["steps"].push_back({{"wait", 0.5}});
  RunAndInspect(script.dump(), [](GameWorld& world) {
    auto angleOf = [&](const std::string& name) {
      float angle = 0;
      std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& object) {
        if (object.name() == name) angle = object.transform().localRotation().EulerAngles().z;
        for (auto& child : object.children()) walk(*child);
      };
      for (auto& root : world.GetScene().roots()) walk(*root);
      // Turns angles above 180 into negative ones, so 350 becomes -10. The size of the result is
      // then the tilt from upright, whichever way the label leans.
      return angle > 180 ? angle - 360 : angle;
    };
    ASSERT_TRUE(ActiveByName(world.GetScene(), "StartAds")) << "the campaign ends with the army card offered";
    // Compares the size only, because the swing may be on either side at this moment.
    EXPECT_GT(std::abs(angleOf("StartAds")), 1.f);
    EXPECT_EQ(angleOf("SpawnAds"), 0.f);
  });
}

TEST(SkinStoreFlow, AnotherPageGrowsItsTilesInTurnAndTheShownPageIsLeftAlone) {
  // Stops 0.2 s after the page button, in the middle of the animation, when the first tile is
  // growing and the last has not begun.
  RunAndInspect(Scenario("", R"({"press": "PageColors"}, {"wait": 0.2})"), [](GameWorld& world) {
    auto store = world.GetScene().FindObjectOfType<UIStore>();
    ASSERT_TRUE(store);
    const auto& tiles = store->Elements();
    ASSERT_EQ(tiles.size(), 8u);
    float first = tiles.front()->transform().localScale().x, last = tiles.back()->transform().localScale().x;
    // At 0.2 s the first tile is 0.1 s into its 0.15 s of growth, about two thirds of the way.
    EXPECT_GT(first, 0.5f) << "0.1 s late, 0.15 s long: well on its way";
    EXPECT_EQ(last, 0.f) << "0.8 s late: not yet";
    std::vector<const UIStoreElement*> before;
    // Only the addresses are kept, to compare identity: rebuilt tiles would be other objects even
    // if they looked the same.
    for (auto& tile : tiles) before.push_back(tile.Get());
    // Page 2, counted from 0, is the colors page already on show, so this call must leave its
    // tiles in place.
    store->OpenPage(2, false);
    std::vector<const UIStoreElement*> after;
    for (auto& tile : store->Elements()) after.push_back(tile.Get());
    EXPECT_EQ(before, after) << "the page shown is not rebuilt";
  });
}
