// The enemies-left caption and slider follow the level's spawns and the player count.
#include <gtest/gtest.h>

#include "HudScene.h"
#include "engine/UIRectTransform.h"
#include "ui/UIPlayersLeftBalance.h"

using namespace hudtest;

namespace {

class UIPlayersLeftBalanceTest : public ::testing::Test {
 protected:
  UIPlayersLeftBalanceTest() {
    auto object = std::make_unique<engine::GameObject>("EnemiesLeft");
    object->AddComponent<engine::RectTransform>();
    slider = &object->AddComponent<engine::UISlider>();
    label = &object->CreateChild("Label").AddComponent<engine::UIText>();
    balance = &object->AddComponent<UIPlayersLeftBalance>();
    balance->SetSlider(engine::Ref<engine::UISlider>(*slider));
    balance->SetLabel(engine::Ref<engine::UIText>(*label));
    hud.Place(std::move(object));
    hud.Step();
  }

  HudScene hud;
  engine::UISlider* slider = nullptr;
  engine::UIText* label = nullptr;
  UIPlayersLeftBalance* balance = nullptr;
};

TEST_F(UIPlayersLeftBalanceTest, FourSpawnsShowThreeEnemiesAndTheSliderAtOneOfFour) {
  hud.Load(matchtest::OneStageLevel(3, 0));
  EXPECT_EQ(label->text, "3 ENEMY LEFT");
  EXPECT_FLOAT_EQ(slider->maxValue, 4);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  EXPECT_EQ(balance->MaxPlayers(), 4);

  hud.forces->PlayerCountChanged.Invoke(2);
  EXPECT_EQ(label->text, "1 ENEMY LEFT");
  EXPECT_FLOAT_EQ(slider->Value(), 3);
  EXPECT_EQ(balance->CurrentPlayers(), 2);
}

TEST_F(UIPlayersLeftBalanceTest, ANewLevelResetsTheDisplay) {
  hud.Load(matchtest::OneStageLevel(3, 0));
  hud.forces->PlayerCountChanged.Invoke(2);
  hud.scene.Destroy(hud.loader.current->gameObject());
  hud.Step();
  hud.Load(matchtest::OneStageLevel(1, 0));
  EXPECT_EQ(label->text, "1 ENEMY LEFT");
  EXPECT_FLOAT_EQ(slider->maxValue, 2);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
}

TEST_F(UIPlayersLeftBalanceTest, AnOverriddenFormatIsUsedFromTheNextUpdate) {
  hud.Load(matchtest::OneStageLevel(3, 0));
  balance->OverrideStringFormat("Enemies: {0}");
  EXPECT_EQ(label->text, "3 ENEMY LEFT");
  hud.forces->PlayerCountChanged.Invoke(3);
  EXPECT_EQ(label->text, "Enemies: 2");
}

TEST_F(UIPlayersLeftBalanceTest, ABrokenFormatShowsTheBareCountAndSaysWhy) {
  balance->OverrideStringFormat("{0 left");
  hud.forces->PlayerCountChanged.Invoke(3);
  EXPECT_EQ(label->text, "2");
  EXPECT_TRUE(hud.logs.Contains(engine::LogLevel::Warning, "[UIPlayersLeftBalance] bad caption format"));
}

}  // namespace
