/*
 * Runs a building's growth sign through battle frames and checks when it shows, when its plus
 * floats, when the pause mark takes over and where the holder stands for a level. The tests place
 * a building with a sign under it, change its owner or population, and call Step. The sign takes
 * up such a change during the frame, not at the call, so an expectation written before Step still
 * sees the old state.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/GrowthInformer.h"
#include "engine/SpriteRenderer.h"

using namespace battle_test;
using engine::GameObject;
using engine::Vec3;

namespace {

// A building with the growth sign tree under it: GrowthSign > Holder > Plus, Pause.
class GrowthInformerTest : public BattleFixture {
 protected:
  // Returns the sign found under the placed building. The shared references to the building,
  // holder, plus and pause are overwritten by each call, so after two calls they point at the
  // second building only.
  GrowthInformer& AddSignedBuilding(PlayerType owner) {
    auto tree = std::make_unique<GameObject>("Building");
    tree->AddComponent<Building>().SetPlayerOnStart(owner);
    tree->AddComponent<Population>();
    tree->AddComponent<Spawner>().SetFighter(fighterTemplate->GetComponent<Fighter>());
    tree->AddComponent<PathHolder>();
    GameObject& sign = tree->CreateChild("GrowthSign");
    GameObject& holder = sign.CreateChild("Holder");
    GameObject& plus = holder.CreateChild("Plus");
    // The float tests measure from this height and from the full alpha set below: a stopped plus
    // must be back at y 0.1 and alpha 1.
    plus.transform().SetLocalPosition({0, 0.1f, 0});
    plus.AddComponent<engine::SpriteRenderer>().color = {0.4f, 1, 0.4f, 1};
    GameObject& pause = holder.CreateChild("Pause");
    pause.AddComponent<engine::SpriteRenderer>();
    auto& informer = sign.AddComponent<GrowthInformer>();
    informer.SetNodes(holder, plus, pause);
    // Three different places, so the holder's position tells which end an out-of-range level was
    // clamped to.
    informer.SetLevelPositions({{0.5f, 0.5f, 0}, {0.6f, 0.6f, 0}, {0.7f, 0.7f, 0}});
    GameObject& placed = scene.Adopt(std::move(tree), nullptr, &container);
    building = placed.GetComponent<Building>();
    holderObject = holder;
    plusObject = plus;
    pauseObject = pause;
    return *placed.GetComponentInChildren<GrowthInformer>(true);
  }

  bool PlusShown() const { return plusObject->activeSelf(); }
  bool PauseShown() const { return pauseObject->activeSelf(); }
  Population& GetPopulation() { return *building->GetPopulation(); }

  engine::Ref<Building> building;
  engine::Ref<GameObject> holderObject, plusObject, pauseObject;
};

TEST_F(GrowthInformerTest, AFullHumanBuildingPausesAndResumesTheFrameAfterItSends) {
  GrowthInformer& sign = AddSignedBuilding(PlayerType::First);
  Step();
  EXPECT_TRUE(sign.IsShown());
  EXPECT_TRUE(sign.IsGrowingEffectOn());
  EXPECT_TRUE(PlusShown());
  EXPECT_FALSE(PauseShown());

  // A building at its cap has no room to grow, so the next frame swaps the plus for the pause
  // mark.
  GetPopulation().SetCurrentPopulation(GetPopulation().CurrentCap());
  Step();
  EXPECT_FALSE(sign.IsGrowingEffectOn());
  EXPECT_FALSE(PlusShown());
  EXPECT_TRUE(PauseShown());

  building->RemovePopulation(5);
  EXPECT_FALSE(sign.IsGrowingEffectOn()) << "not before the next frame";
  Step();
  EXPECT_TRUE(sign.IsGrowingEffectOn());
  EXPECT_TRUE(PlusShown());
  EXPECT_FALSE(PauseShown());
}

TEST_F(GrowthInformerTest, TheSignFollowsTheOwnerOnTheNextFrame) {
  GrowthInformer& sign = AddSignedBuilding(PlayerType::First);
  Step();
  building->SetStartOwner(PlayerType::Second);
  EXPECT_TRUE(sign.IsShown());
  Step();
  EXPECT_FALSE(sign.IsShown()) << "captured from the human side";
  building->SetStartOwner(PlayerType::First);
  Step();
  EXPECT_TRUE(sign.IsShown()) << "captured by the human side";
}

TEST_F(GrowthInformerTest, BotAndNeutralBuildingsShowNoSign) {
  // Only the returned signs are used here, because the shared references have moved on to the
  // neutral building.
  GrowthInformer& bot = AddSignedBuilding(PlayerType::Third);
  GrowthInformer& neutral = AddSignedBuilding(PlayerType::Neutral);
  Step();
  EXPECT_FALSE(bot.IsShown());
  EXPECT_FALSE(neutral.IsShown());
}

TEST_F(GrowthInformerTest, ThePlusFloatsUpFadingAndIsPutBackWhenStopped) {
  AddSignedBuilding(PlayerType::First);
  auto plusSprite = plusObject->GetComponent<engine::SpriteRenderer>();
  Step();
  // One second is half of a 2 s round, so height and alpha must both lie strictly between their
  // start and end values.
  StepSeconds(1);
  float y = plusObject->transform().localPosition().y;
  EXPECT_GT(y, 0.1f);
  EXPECT_LT(y, GrowthInformer::FLOAT_TO_Y);
  EXPECT_LT(plusSprite->color.a, 1);
  EXPECT_GT(plusSprite->color.a, 0);
  EXPECT_FLOAT_EQ(plusSprite->color.g, 1) << "only the alpha fades";

  // Filling the building stops the effect in mid-float, which shows that a stop resets height and
  // alpha instead of freezing them.
  GetPopulation().SetCurrentPopulation(GetPopulation().CurrentCap());
  Step();
  EXPECT_FLOAT_EQ(plusObject->transform().localPosition().y, 0.1f);
  EXPECT_FLOAT_EQ(plusSprite->color.a, 1) << "a restart floats from full opacity";
  building->RemovePopulation(1);
  Step();
  StepSeconds(0.25f);
  EXPECT_GT(plusObject->transform().localPosition().y, 0.1f) << "floating again";
}

TEST_F(GrowthInformerTest, TheFloatRepeatsEndlessly) {
  AddSignedBuilding(PlayerType::First);
  Step();
  // Whole rounds cancel out, so only the last 0.25 s shows in the height. With 2 s rounds, 6.25 s
  // is one eighth of the way into the fourth.
  StepSeconds(GrowthInformer::FLOAT_SECONDS * 3 + 0.25f);
  float y = plusObject->transform().localPosition().y;
  EXPECT_GT(y, 0.1f);
  EXPECT_LT(y, 0.3f) << "a quarter second into the fourth float";
}

TEST_F(GrowthInformerTest, ASwitchedOffPopulationStopsTheEffectButARetiredOneDoesNot) {
  GrowthInformer& sign = AddSignedBuilding(PlayerType::First);
  Step();
  GetPopulation().SetInactive();
  Step();
  EXPECT_TRUE(sign.IsGrowingEffectOn()) << "only marked inactive: still counts as switched on";
  GetPopulation().SetEnabled(false);
  Step();
  EXPECT_FALSE(sign.IsGrowingEffectOn());
  EXPECT_TRUE(PauseShown());
}

TEST_F(GrowthInformerTest, MoveToLevelClampsToTheAuthoredPlaces) {
  GrowthInformer& sign = AddSignedBuilding(PlayerType::First);
  Step();
  // Level 7 is past the last of the three places, so the holder goes to the third one, while
  // CurrentLevel still reports the 7 that was asked for.
  sign.MoveToLevel(7);
  // The extra 0.05 s covers frame rounding, so the move has ended and the exact comparison holds.
  StepSeconds(GrowthInformer::MOVE_SECONDS + 0.05f);
  EXPECT_EQ(holderObject->transform().localPosition(), Vec3(0.7f, 0.7f, 0));
  EXPECT_EQ(sign.CurrentLevel(), 7);
  sign.MoveToLevel(-3);
  StepSeconds(GrowthInformer::MOVE_SECONDS + 0.05f);
  EXPECT_EQ(holderObject->transform().localPosition(), Vec3(0.5f, 0.5f, 0));
}

}  // namespace

// Under a hidden holder the plus only keeps time; shown again it stands where one that
// floated in sight all along stands, bit for bit.
TEST_F(GrowthInformerTest, ASignShownAgainFloatsInStepWithOneNeverHidden) {
  AddSignedBuilding(PlayerType::First);
  // Kept before the second call replaces plusObject.
  engine::Ref<GameObject> seenPlus = plusObject;
  AddSignedBuilding(PlayerType::Second);
  engine::Ref<GameObject> hiddenPlus = plusObject;
  Step();
  Vec3 hiddenAt = hiddenPlus->transform().localPosition();
  for (int i = 0; i < 150; ++i) Step();  // past the end of the first 2 s round
  EXPECT_EQ(hiddenPlus->transform().localPosition(), hiddenAt) << "an unseen plus stands still";
  // Without this check, two plus signs that both stood still would pass the comparisons below.
  EXPECT_NE(seenPlus->transform().localPosition(), hiddenAt);
  // This is the second building, the hidden one. Its plus must match from the very first frame in
  // which the holder is active, hence the check at frame 0.
  building->SetStartOwner(PlayerType::First);
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_TRUE(holderObject->activeSelf());
    EXPECT_EQ(hiddenPlus->transform().localPosition(), seenPlus->transform().localPosition()) << "frame " << i;
    EXPECT_EQ(hiddenPlus->GetComponent<engine::SpriteRenderer>()->color,
              seenPlus->GetComponent<engine::SpriteRenderer>()->color)
        << "frame " << i;
  }
}
