// The forces bar: a segment per side, sized by the side's units, cleared at the match end.
#include <gtest/gtest.h>

#include "HudScene.h"
#include "engine/UIImage.h"
#include "engine/UILayoutElement.h"
#include "engine/UIRectTransform.h"
#include "ui/UIProgressBar.h"

using namespace hudtest;

namespace {

class UIProgressBarTest : public ::testing::Test {
 protected:
  UIProgressBarTest() {
    // The template stays outside the scene and serves only as the pattern for segments. Its image
    // carries the side's colour and its layout element the width, both of which the tests read
    // back.
    segmentTemplate = std::make_unique<engine::GameObject>("Segment");
    segmentTemplate->AddComponent<engine::RectTransform>();
    segmentTemplate->AddComponent<engine::UIImage>();
    segmentTemplate->AddComponent<engine::LayoutElement>();
    segmentTemplate->AddComponent<UIPlayerUnitsFiller>();
    auto object = std::make_unique<engine::GameObject>("Bar");
    object->AddComponent<engine::RectTransform>();
    bar = &object->AddComponent<UIProgressBar>();
    bar->SetFillerPrefab(engine::Ref<engine::GameObject>(*segmentTemplate));
    barObject = &hud.Place(std::move(object));
    hud.Step();
  }

  // Keeps the order of the bar's own list and any repeats, so comparisons check the position of
  // segments as well as their presence.
  std::vector<PlayerType> Sides() const {
    std::vector<PlayerType> sides;
    for (const auto& filler : bar->Fillers()) sides.push_back(filler->PlayerType());
    return sides;
  }

  // Declared before `hud` so that it is destroyed after it: members go in reverse order, and the
  // bar inside the scene holds a reference to this object.
  std::unique_ptr<engine::GameObject> segmentTemplate;
  HudScene hud;
  UIProgressBar* bar = nullptr;
  engine::GameObject* barObject = nullptr;
};

TEST_F(UIProgressBarTest, EverySideInPlayGetsASegmentInItsColourSizedByItsUnits) {
  LevelInfo& level = hud.Load(matchtest::OneStageLevel(1, 1));
  hud.Step();
  ASSERT_EQ(Sides(), (std::vector<PlayerType>{PlayerType::First, PlayerType::Second, PlayerType::Neutral}));
  ASSERT_NE(hud.ColorOf(PlayerType::First), hud.ColorOf(PlayerType::Second)) << "the sides are told apart";
  for (const auto& filler : bar->Fillers()) {
    SCOPED_TRACE(PlayerTypeName(filler->PlayerType()));
    EXPECT_EQ(filler->gameObject().parent(), barObject);
    EXPECT_EQ(filler->GetComponent<engine::UIImage>()->color, hud.ColorOf(filler->PlayerType()));
    EXPECT_FLOAT_EQ(filler->TargetAmount(), 10);
  }
  // Only the population changes here; the step has to carry it through to the segment's target,
  // from 10 to 25.
  level.GetPlayerStartBuilding()->GetPopulation()->SetCurrentPopulation(25);
  hud.Step();
  EXPECT_FLOAT_EQ(bar->Fillers()[0]->TargetAmount(), 25) << "the target follows the side every frame";
}

TEST_F(UIProgressBarTest, ASegmentsWidthEasesTowardsItsTarget) {
  // On its own: under the bar the target would follow the (empty) balance of forces.
  UIPlayerUnitsFiller& filler = *hud.scene.Instantiate(*segmentTemplate).GetComponent<UIPlayerUnitsFiller>();
  filler.Setup(PlayerType::Third, engine::Color::White(), 12);
  auto layout = filler.GetComponent<engine::LayoutElement>();
  hud.scene.Step(FRAME);
  // The first frame covers the fraction speed * FRAME of the way from zero to 12.
  EXPECT_FLOAT_EQ(layout->flexibleWidth, 12 * (UIPlayerUnitsFiller::DEFAULT_FILL_SPEED * FRAME));
  // A long frame must land on 12 exactly and not overshoot it.
  hud.scene.Step(0.1f);
  EXPECT_FLOAT_EQ(layout->flexibleWidth, 12) << "a frame of 0.1 s reaches the target at once";
}

TEST_F(UIProgressBarTest, ASideReportedTwiceGetsTwoSegmentsAndOneDisappearanceRemovesTheFirst) {
  // The events are raised by hand with no level loaded, so the list of segments depends on them
  // alone.
  hud.forces->PlayerAppeared.Invoke(PlayerType::Third);
  hud.forces->PlayerAppeared.Invoke(PlayerType::Fourth);
  hud.forces->PlayerAppeared.Invoke(PlayerType::Third);
  ASSERT_EQ(Sides(), (std::vector<PlayerType>{PlayerType::Third, PlayerType::Fourth, PlayerType::Third}));
  // Taken before the removal, at indices 0 and 2 where the two Third segments sit. Such a
  // reference tests false once its object is gone, which shows which of the twins was removed.
  engine::Ref<UIPlayerUnitsFiller> first = bar->Fillers()[0];
  engine::Ref<UIPlayerUnitsFiller> second = bar->Fillers()[2];
  hud.forces->PlayerDisappeared.Invoke(PlayerType::Third);
  // The list is checked straight after the event, but the object only after a step, when its
  // destruction has taken effect.
  EXPECT_EQ(Sides(), (std::vector<PlayerType>{PlayerType::Fourth, PlayerType::Third}));
  hud.Step();
  EXPECT_FALSE(first) << "its object is destroyed";
  EXPECT_TRUE(second);
  hud.forces->PlayerDisappeared.Invoke(PlayerType::Fifth);  // never appeared: nothing happens
  EXPECT_EQ(bar->Fillers().size(), 2u);
}

TEST_F(UIProgressBarTest, TheMatchStopClearsEveryChildOfTheBar) {
  hud.forces->PlayerAppeared.Invoke(PlayerType::First);
  hud.forces->PlayerAppeared.Invoke(PlayerType::Second);
  // A child the bar did not create, to show that the clearing goes by the object's children and
  // not just by the list of segments.
  barObject->CreateChild("Decoration");
  hud.gameplay->GameStopped.Invoke(StopType::Win);
  EXPECT_TRUE(bar->Fillers().empty());
  hud.Step();
  EXPECT_TRUE(barObject->children().empty());
}

}  // namespace
