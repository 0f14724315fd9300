/*
 * Drives small menu components inside a fully built game world and reads back their captions,
 * active flags and raised events. Each test builds a MenuWorld from stored values, finds a
 * component in the scene or adds its own, and then acts on it through calls, clicks or events.
 * Components added here are set up on an inactive object: fields are filled and Inject is called
 * first, and SetActive(true) comes last. A new absolute level number is followed by raising
 * "ToMenu" before the result is checked.
 */
#include "GameWorldFixture.h"
#include <algorithm>

#include "engine/EventUIDispatcher.h"
#include "engine/UIButton.h"
#include "engine/UIScreenGraph.h"
#include "engine/UIText.h"
#include "match/GameplayController.h"
#include "ui/RecieveFillboxButton.h"
#include "ui/UIFirstLevelHandler.h"
#include "ui/UILevel.h"
#include "ui/UILevelNumSetter.h"

namespace {

// The shipped game with a few stored values, stepped until its level exists.
struct MenuWorld {
  explicit MenuWorld(std::vector<std::pair<std::string, int>> stored) {
    GameWorldOptions options;
    options.contentDir = ContentDir();
    options.prefs = std::make_unique<engine::MemoryPrefs>();
    // The values have to be written before the options are moved into the world, because the
    // captions and the starting level depend on them.
    for (auto& [key, value] : stored) options.prefs->SetInt(key, value);
    world = std::make_unique<GameWorld>(std::move(options));
    // Stops as soon as a level exists, after at most 60 steps, which is one second of game time.
    // If no level appears the loop just ends and reports nothing here.
    for (int i = 0; i < 60 && !world->Levels().CurrentLevel(); ++i) world->Step(1.f / 60);
  }
  template <typename T>
  engine::Ref<T> Find() const {
    // With true the search also covers inactive objects.
    return world->GetScene().FindObjectOfType<T>(true);
  }
  std::string TextOf(const engine::Component& c) const { return c.GetComponent<engine::UIText>()->text; }
  std::unique_ptr<GameWorld> world;
};

}  // namespace

TEST(ScreenComponents, LevelCaptionShowsTheCatalogueNumberAsPlayersCountIt) {
  // The stored index counts from 0, so 3 is shown as 4.
  MenuWorld menu({{"saved_level_raw", 3}, {"saved_level_num", 3}});
  auto caption = menu.Find<UILevel>();
  ASSERT_TRUE(caption);
  EXPECT_EQ(menu.TextOf(*caption), "Level: 4");
}

TEST(ScreenComponents, AbsoluteLevelCaptionFollowsWinsAndANewPrefix) {
  MenuWorld menu({{"absolute-level-num", 12}});
  auto caption = menu.Find<UILevelNumSetter>();
  ASSERT_TRUE(caption);
  EXPECT_EQ(menu.TextOf(*caption), "Battle 12");
  // Only the word changes; the number 12 stays as it was.
  caption->SetText("Fight");
  EXPECT_EQ(menu.TextOf(*caption), "Fight 12");
  menu.world->Gameplay().SetAbsoluteLevelNum(13);
  menu.world->GetContainer().Resolve<EventUIDispatcher>()->Raise("ToMenu");
  EXPECT_EQ(menu.TextOf(*caption), "Fight 13");
}

TEST(ScreenComponents, FirstLevelListsApplyAtOnceAndFlipAfterTheFirstWin) {
  MenuWorld menu({});
  auto& root = menu.world->GetScene().CreateGameObject("FirstLevelMenu");
  // Kept inactive until the lists are filled and Inject has run, so activation finds both ready
  // and applies the lists at once.
  root.SetActive(false);
  auto& onlyLater = root.CreateChild("Store");
  auto& onlyFirst = root.CreateChild("Hint");
  auto& handler = root.AddComponent<UIFirstLevelHandler>();
  handler._objectsToHideOnFirstLevel = {engine::Ref<engine::GameObject>(&onlyLater)};
  handler._objectsToShowOnFirstLevel = {engine::Ref<engine::GameObject>(&onlyFirst)};
  handler.Inject(menu.world->GetContainer());
  root.SetActive(true);
  EXPECT_FALSE(onlyLater.activeSelf());
  EXPECT_TRUE(onlyFirst.activeSelf());

  menu.world->Gameplay().SetAbsoluteLevelNum(2);
  menu.world->GetContainer().Resolve<EventUIDispatcher>()->Raise("ToMenu");
  EXPECT_TRUE(onlyLater.activeSelf());
  EXPECT_FALSE(onlyFirst.activeSelf());
}

TEST(ScreenComponents, ForcedFirstLevelContentsStayOnAfterTheFirstLevel) {
  MenuWorld menu({{"absolute-level-num", 5}});
  auto& root = menu.world->GetScene().CreateGameObject("Menu");
  auto& onlyLater = root.CreateChild("Store");
  auto& onlyFirst = root.CreateChild("Hint");
  root.SetActive(false);
  auto& handler = root.AddComponent<UIFirstLevelHandler>();
  handler._objectsToHideOnFirstLevel = {engine::Ref<engine::GameObject>(&onlyLater)};
  handler._objectsToShowOnFirstLevel = {engine::Ref<engine::GameObject>(&onlyFirst)};
  handler.Inject(menu.world->GetContainer());
  root.SetActive(true);
  EXPECT_FALSE(onlyFirst.activeSelf()) << "level 5";
  // Level 5 alone hides the hint. Forcing overrides the number at once, and the "ToMenu" below
  // must not undo it.
  handler.SetForceFirstLevel(true);
  EXPECT_TRUE(onlyFirst.activeSelf());
  EXPECT_FALSE(onlyLater.activeSelf());
  menu.world->GetContainer().Resolve<EventUIDispatcher>()->Raise("ToMenu");
  EXPECT_TRUE(onlyFirst.activeSelf());
}

TEST(ScreenComponents, FillboxButtonRaisesOpenFillbox) {
  MenuWorld menu({});
  std::vector<std::string> raised;
  // The list is declared before the subscription and so outlives it, as the callback holds a
  // reference to it.
  auto listening = menu.world->Channel().Subscribe([&](const std::string& e) { raised.push_back(e); });
  auto& object = menu.world->GetScene().CreateGameObject("Gift");
  object.SetActive(false);
  auto& button = object.AddComponent<engine::UIButton>();
  object.AddComponent<RecieveFillboxButton>().Inject(menu.world->GetContainer());
  object.SetActive(true);
  button.Click();
  EXPECT_EQ(raised, (std::vector<std::string>{"OpenFillbox"}));
}

TEST(ScreenComponents, ThePlayButtonAsksForAnOpponentAndTheGraphMovesToTheCountdown) {
  MenuWorld menu({});
  std::vector<std::string> raised;
  auto listening = menu.world->Channel().Subscribe([&](const std::string& e) { raised.push_back(e); });
  engine::Ref<engine::UIButton> play;
  // Matches by object name, inactive buttons included; if several had that name, the last one
  // would be used.
  for (auto& button : menu.world->GetScene().FindObjectsOfType<engine::UIButton>(true))
    if (button->gameObject().name() == "Play") play = button;
  ASSERT_TRUE(play);
  play->Click();
  EXPECT_NE(std::find(raised.begin(), raised.end(), "FindOpponent"), raised.end());
  EXPECT_NE(std::find(raised.begin(), raised.end(), "Loaded"), raised.end());
  auto graph = menu.world->GetScene().FindObjectOfType<engine::ScreenGraph>(true);
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->ActiveNodeName(), "Countdown");
}
