// The tutorial hand: shown at the match start, walking from the player's building to
// the nearest one, gone at the first send or the match end.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/ColliderComponents.h"
#include "engine/TweenManager.h"
#include "input/SimpleTutorial.h"
#include "match/MatchFixture.h"

using namespace inputtest;
using engine::Vec3;

namespace {

// The tutorial enters the scene before the level is announced, and each test begins with the level
// loaded but no match started.
class SimpleTutorialTest : public InputFixture {
 protected:
  SimpleTutorialTest() {
    handTemplate = std::make_unique<engine::GameObject>("Hand");
    handTemplate->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    auto object = std::make_unique<engine::GameObject>("Tutorial");
    // The pointer stays good after the move below, since only ownership of the object passes to
    // the scene.
    tutorial = &object->AddComponent<SimpleTutorial>();
    tutorial->SetHandPrefab(engine::Ref<engine::GameObject>(*handTemplate));
    scene.Adopt(std::move(object), nullptr, &container);
    Step();
    level = &LoadLevel();
  }

  // The player's building at the origin, twice the usual size; two neutrals 5 away
  // (the earlier one is the nearest by order); the bot far off.
  LevelInfo& LoadLevel() {
    matchtest::LevelBuilder builder;
    auto& stage = builder.AddStage("Stage0");
    auto& player = matchtest::LevelBuilder::AddSpawn(stage, "Player", SpawnPoint::SpawnType::Player, {0, 0});
    matchtest::LevelBuilder::AddSpawn(stage, "Bot", SpawnPoint::SpawnType::Bot, {10, 0});
    matchtest::LevelBuilder::AddBuilding(stage, "Near", {3, 4});
    matchtest::LevelBuilder::AddBuilding(stage, "AlsoNear", {-4, 3});
    // The spawn's first child is the player's building. Its scale of 2 sets the hand's distance
    // below a building and its full size.
    player.gameObject().children()[0]->transform().SetLocalScale({2, 2, 2});
    // The colliders let a Swipe hit the level's buildings, which the first-send test relies on.
    for (auto& building : stage.GetComponentsInChildren<Building>(true))
      building->gameObject().AddComponent<engine::CircleCollider2D>();
    auto& object = scene.Adopt(builder.Take(), nullptr, &container);
    LevelInfo& info = *object.GetComponent<LevelInfo>();
    info.Init(0);
    loader.Announce(info);
    Step(32);  // the buildings' owner pulse is over, as long before any match start
    return info;
  }

  // These two need a hand to be shown, so tests check Hand() before calling them.
  Vec3 HandPosition() const { return tutorial->Hand()->transform().position(); }
  float HandScale() const { return tutorial->Hand()->transform().localScale().x; }
  // The tweens are looked up by the tutorial's id, not the hand's, so this can still be asked once
  // the hand is gone.
  bool HandTweening() { return scene.tweens().IsTweening(tutorial->InstanceId()); }

  std::unique_ptr<engine::GameObject> handTemplate;
  SimpleTutorial* tutorial = nullptr;
  LevelInfo* level = nullptr;
};

// The loop takes 128 frames, or 2 s. The checks fall at frame 32 (pressed), 96 (arrived), 127
// (almost released) and 128 (back at the start), then 32 frames into the second round.
TEST_F(SimpleTutorialTest, AtTheMatchStartTheHandWalksFromThePlayerToTheNearestBuildingOverAndOver) {
  gameplay->GameStarted.Invoke();
  ASSERT_TRUE(tutorial->Hand());
  EXPECT_EQ(HandPosition(), (Vec3{0, -2, 0})) << "just below the player's building, by its scale";
  EXPECT_EQ(tutorial->StartScale(), Vec3::One()) << "the template's scale times the building's";
  EXPECT_FLOAT_EQ(HandScale(), 0.5f) << "made at the template's own scale";
  Step(32);
  EXPECT_FLOAT_EQ(HandScale(), 0.7f) << "pressed: 0.7 of the full scale";
  Step(64);
  // Near stands at (3, 4), and the hand keeps the same 2 units below it as below the player's
  // building.
  EXPECT_EQ(HandPosition(), (Vec3{3, 2, 0})) << "below the nearest building";
  Step(31);
  EXPECT_GT(HandScale(), 0.95f) << "released to the full scale";
  Step();  // 2 s: the walk starts again from its first step
  EXPECT_EQ(HandPosition(), (Vec3{0, -2, 0}));
  EXPECT_FLOAT_EQ(HandScale(), 0.5f);
  Step(32);
  EXPECT_FLOAT_EQ(HandScale(), 0.7f);
}

// Near at (3, 4) and AlsoNear at (-4, 3) are both exactly 5 from the origin. The player's building
// itself is passed in to be left out, or it would win at distance 0.
TEST_F(SimpleTutorialTest, OfTwoEquallyNearBuildingsTheEarlierIsTheTarget) {
  engine::Ref<Building> nearest = SimpleTutorial::NearestOther(*level, *level->GetPlayerStartBuilding());
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->gameObject().name(), "Near");
}

TEST_F(SimpleTutorialTest, TheFirstSendRemovesTheHandAndTheNextMatchShowsItAgain) {
  gameplay->GameStarted.Invoke();
  Step(10);
  // A second reference is kept because the tutorial's own is cleared at the send, while the object
  // lives on until the scene removes it.
  engine::Ref<engine::GameObject> hand = tutorial->Hand();
  Swipe({0, 0}, {3, 4});
  EXPECT_EQ(sentCount, 1);
  EXPECT_FALSE(tutorial->Hand());
  EXPECT_FALSE(HandTweening());
  Step();
  EXPECT_FALSE(hand) << "its object is destroyed";

  gameplay->GameStopped.Invoke(StopType::Win);
  // No frame runs between the stop and the new start, so the hand must come back within the event
  // call.
  gameplay->GameStarted.Invoke();
  EXPECT_TRUE(tutorial->Hand());
  EXPECT_TRUE(HandTweening());
}

TEST_F(SimpleTutorialTest, TheMatchEndRemovesTheHand) {
  // No frame runs between the rounds: each stop has to clear the hand and its tween at once for
  // the next start to begin afresh.
  for (StopType type : {StopType::Win, StopType::Lose, StopType::Break}) {
    gameplay->GameStarted.Invoke();
    ASSERT_TRUE(tutorial->Hand());
    gameplay->GameStopped.Invoke(type);
    EXPECT_FALSE(tutorial->Hand());
    EXPECT_FALSE(HandTweening());
  }
}

TEST_F(SimpleTutorialTest, AStartWhileAHandIsShownReplacesIt) {
  gameplay->GameStarted.Invoke();
  engine::Ref<engine::GameObject> first = tutorial->Hand();
  gameplay->GameStarted.Invoke();
  Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(tutorial->Hand());
  EXPECT_EQ(scene.FindObjectsOfType<SimpleTutorial>().size(), 1u);
  int hands = 0;
  // Copies carry the template's name. The template was never put in the scene, so it isn't
  // counted, and neither is a hand already queued for destruction.
  for (auto& root : scene.roots()) hands += root->name() == "Hand" && !root->destroyQueued();
  EXPECT_EQ(hands, 1);
}

TEST_F(SimpleTutorialTest, SwitchedOffItTakesItsHandAwayAndShowsNoneUntilSwitchedOnAgain) {
  gameplay->GameStarted.Invoke();
  engine::Ref<engine::GameObject> hand = tutorial->Hand();
  ASSERT_TRUE(hand);
  tutorial->gameObject().SetActive(false);
  Step();
  EXPECT_FALSE(hand);
  // A start that comes while the tutorial is off is ignored. The hand returns with the first start
  // after it is switched on again.
  gameplay->GameStarted.Invoke();
  EXPECT_FALSE(tutorial->Hand()) << "a later level's match";
  tutorial->gameObject().SetActive(true);
  gameplay->GameStarted.Invoke();
  EXPECT_TRUE(tutorial->Hand());
}

TEST_F(SimpleTutorialTest, DestroyingTheTutorialTakesTheHandWithIt) {
  gameplay->GameStarted.Invoke();
  engine::Ref<engine::GameObject> hand = tutorial->Hand();
  scene.Destroy(tutorial->gameObject());
  Step();
  EXPECT_FALSE(hand);
  // Both events would reach the destroyed tutorial if it were still subscribed. There is nothing
  // to expect beyond getting through the calls without an error in the log.
  gameplay->GameStarted.Invoke();  // no one listens any more
  InputManager::Sent(scene).Invoke();
}

}  // namespace
