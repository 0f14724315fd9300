// The boot loader's loading screen and the tutorial hand on the shipped content.
#include <sstream>

#include "GameWorldFixture.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/UIView.h"
#include "input/SimpleTutorial.h"
#include "match/GameLoader.h"
#include "match/GameplayController.h"
#include "ui/UILevel.h"

namespace {

constexpr float FRAME = 1.f / 60;

// For level 1 no preference is written, so the profile is a fresh one; higher levels are stored as
// the absolute level. Bots are off, so the scenario steps alone drive the match.
std::unique_ptr<GameWorld> MakeWorld(int absoluteLevel, bool tutorial) {
  GameWorldOptions options;
  options.contentDir = ContentDir();
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  if (absoluteLevel > 1) options.prefs->SetInt("absolute-level-num", absoluteLevel);
  options.tutorial = tutorial;
  options.botsEnabled = false;
  auto world = std::make_unique<GameWorld>(std::move(options));
  EXPECT_TRUE(world->Ok());
  return world;
}

// Plays scenario steps on a world that is already running.
void Play(GameWorld& world, const std::string& steps) {
  // The steps are a bare JSON array, wrapped here into the object that the parser takes. The world
  // lives on between calls, so a test can play further steps and look at the state after each
  // call.
  auto script = ScenarioScript::Parse(R"({"steps": )" + steps + "}");
  std::ostringstream out;
  ScenarioRunner(world, script, out).Run();
}

engine::Ref<engine::GameObject> HandOf(GameWorld& world) {
  auto tutorial = world.GetScene().FindObjectOfType<SimpleTutorial>(true);
  // Without a tutorial in the scene this is an empty reference, which tests as false just like a
  // tutorial that has no hand.
  return tutorial ? tutorial->Hand() : engine::Ref<engine::GameObject>();
}

const char* START_MATCH = R"([{"raise": "Started"}, {"wait": 1.0}])";

}  // namespace

TEST(BootLoader, TheLoadingScreenCoversTheFirstFramesAndFadesOnceTheFirstLevelExists) {
  auto world = MakeWorld(1, false);
  // One step only: the checks that follow look at the loading screen while it is still up.
  world->Step(FRAME);
  auto loader = world->GetScene().FindObjectOfType<GameLoader>(true);
  ASSERT_TRUE(loader);
  EXPECT_TRUE(loader->IsLoading());
  auto views = loader->gameObject().GetComponentsInChildren<engine::UIView>(true);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_TRUE(views[0]->IsShown());
  auto bar = loader->gameObject().GetComponentsInChildren<engine::UIImage>(true);
  // Starts at -1, so the comparison fails if no image of the filled type is found.
  float fill = -1;
  for (auto& image : bar)
    if (image->type == engine::ImageType::Filled) fill = image->fillAmount;
  EXPECT_FLOAT_EQ(fill, 0.72f) << "the main scene is read and waits for its activation";
  for (auto& text : loader->gameObject().GetComponentsInChildren<engine::UIText>(true))
    if (text->gameObject().name() == "Version") {
      EXPECT_EQ(text->text.rfind("v", 0), 0u) << text->text;
    }
  EXPECT_TRUE(world->GetScene().FindObjectOfType<UILevel>(true)) << "the menu is built behind the screen";

  // Loading must end within 60 frames, one second of game time. The loop stops as soon as it does,
  // and the second loop then gives the fade another second to finish.
  for (int i = 0; i < 60 && loader->IsLoading(); ++i) world->Step(FRAME);
  EXPECT_FALSE(loader->IsLoading());
  EXPECT_TRUE(world->Levels().CurrentLevel());
  for (int i = 0; i < 60; ++i) world->Step(FRAME);
  EXPECT_EQ(views[0]->State(), engine::UIViewState::Hidden);
  EXPECT_FALSE(views[0]->gameObject().activeSelf()) << "gone, so it takes no touches";
}

TEST(Tutorial, TheHandShowsOnAFreshProfileOrWhenForcedAndNotOnLaterLevels) {
  struct Case {
    int absoluteLevel;
    bool forced;
    bool hand;
  };
  // Level 3 appears both with and without forcing, which shows that the option alone brings the
  // hand back.
  for (Case c : {Case{1, false, true}, Case{3, false, false}, Case{3, true, true}}) {
    auto world = MakeWorld(c.absoluteLevel, c.forced);
    Play(*world, START_MATCH);
    EXPECT_EQ(static_cast<bool>(HandOf(*world)), c.hand) << "level " << c.absoluteLevel << " forced " << c.forced;
  }
}

TEST(Tutorial, TheFirstDragAndSendRemovesTheHand) {
  auto world = MakeWorld(1, false);
  Play(*world, START_MATCH);
  ASSERT_TRUE(HandOf(*world));
  // Presses at one point, drags to another and releases there, which is a complete send; the short
  // wait lets the tutorial react before the hand is looked for.
  Play(*world, R"([{"touch": {"phase": "down", "world": [0, -4.8]}}, {"touch": {"phase": "move", "world": [-2.1, -1.2]}},
    {"touch": {"phase": "up", "world": [-2.1, -1.2]}}, {"wait": 0.1}])");
  EXPECT_FALSE(HandOf(*world));
}

TEST(Tutorial, AfterTheFirstWinTheNextLevelHasNoHand) {
  auto world = MakeWorld(1, false);
  Play(*world, START_MATCH);
  ASSERT_TRUE(HandOf(*world));
  // Wins by key, returns to the menu and starts the next match, with waits in between for each
  // change to take effect.
  Play(*world, R"([{"key": "W"}, {"wait": 0.2}, {"raise": "ToMenu"}, {"wait": 0.5}, {"raise": "Started"}, {"wait": 1.0}])");
  EXPECT_EQ(world->Gameplay().AbsoluteLevelNum(), 2);
  // The match must be running here, or the hand could be missing merely because nothing has
  // started yet.
  EXPECT_TRUE(world->Gameplay().IsGameStarted());
  EXPECT_FALSE(HandOf(*world));
}
