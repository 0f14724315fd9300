// The enemies-left caption and slider follow the stage's spawns and the bot sides the
// balance of forces still counts; neutral buildings are nobody's enemy.
#include <gtest/gtest.h>

#include <string>

#include "HudScene.h"
#include "engine/UIRectTransform.h"
#include "ui/UIPlayersLeftBalance.h"

using namespace hudtest;

namespace {

class UIPlayersLeftBalanceTest : public ::testing::Test {
 protected:
  // The slider and label are handed over before the object enters the scene, so both references
  // are in place by the first step. The raw pointers kept here do not own anything; the scene does
  // once the object is placed.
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

  // Loads a one-stage level and lets the balance of forces count a running frame.
  LevelInfo& Play(int bots, int neutrals) {
    LevelInfo& level = hud.Load(matchtest::OneStageLevel(bots, neutrals));
    hud.Step();
    return level;
  }
  // Hands a building to another side, as a capture does.
  void Capture(LevelInfo& level, const std::string& name, PlayerType by) {
    // A name that matches no building changes nothing and raises no error, so a misspelt one shows
    // up only in the expectations that follow. The step afterwards lets the new owner reach the
    // caption and slider.
    for (const auto& b : level.Buildings())
      if (b->gameObject().name() == name) b->SetStartOwner(by);
    hud.Step();
  }

  HudScene hud;
  engine::UISlider* slider = nullptr;
  engine::UIText* label = nullptr;
  UIPlayersLeftBalance* balance = nullptr;
};

TEST_F(UIPlayersLeftBalanceTest, OneBotAmongNeutralsIsOneEnemyAndNoneOnceItIsBeaten) {
  LevelInfo& level = Play(1, 3);
  EXPECT_EQ(label->text, "1 ENEMY LEFT");
  // The maximum is the bots plus the human side, here 1 + 1 = 2, with the three neutrals left out.
  // The value is that maximum less the enemies left: 2 - 1 = 1 now, and 2 - 0 = 2 once the bot is
  // beaten.
  EXPECT_FLOAT_EQ(slider->maxValue, 2);
  EXPECT_FLOAT_EQ(slider->Value(), 1);

  Capture(level, "Neutral0", PlayerType::First);
  EXPECT_EQ(label->text, "1 ENEMY LEFT") << "a neutral building is no enemy";
  EXPECT_FLOAT_EQ(slider->Value(), 1);

  Capture(level, "Bot0-building", PlayerType::First);
  EXPECT_EQ(label->text, "0 ENEMY LEFT") << "the moment of victory, neutrals still standing";
  EXPECT_FLOAT_EQ(slider->Value(), 2) << "full";
}

TEST_F(UIPlayersLeftBalanceTest, ThreeBotsCountDownAsTheyDropOut) {
  LevelInfo& level = Play(3, 2);
  EXPECT_EQ(label->text, "3 ENEMY LEFT");
  EXPECT_FLOAT_EQ(slider->maxValue, 4);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  EXPECT_EQ(balance->MaxPlayers(), 4);

  Capture(level, "Bot0-building", PlayerType::First);
  // This building passes to another side than the human's, yet its former owner still drops out.
  // Two of three bots are gone, so one enemy is left and the slider stands at 4 - 1 = 3.
  Capture(level, "Bot1-building", PlayerType::Fourth);
  EXPECT_EQ(label->text, "1 ENEMY LEFT");
  EXPECT_FLOAT_EQ(slider->Value(), 3);
  EXPECT_EQ(balance->CurrentPlayers(), 2) << "the human side and one bot";

  Capture(level, "Player-building", PlayerType::Fourth);
  EXPECT_EQ(label->text, "1 ENEMY LEFT") << "the human side's fall beats no enemy";
}

TEST_F(UIPlayersLeftBalanceTest, ANewLevelResetsTheDisplay) {
  LevelInfo& first = Play(3, 0);
  Capture(first, "Bot0-building", PlayerType::First);
  EXPECT_EQ(label->text, "2 ENEMY LEFT");
  // `first` must not be used after this. The step lets the old level go before the next one loads,
  // so the new maximum of 2 cannot include sides from the old 4.
  hud.scene.Destroy(first.gameObject());
  hud.Step();
  Play(1, 2);
  EXPECT_EQ(label->text, "1 ENEMY LEFT");
  EXPECT_FLOAT_EQ(slider->maxValue, 2);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
}

TEST_F(UIPlayersLeftBalanceTest, AnOverriddenFormatIsUsedFromTheNextUpdate) {
  LevelInfo& level = Play(3, 1);
  // Setting the format does not redraw the caption, which keeps its old wording until the capture
  // below changes the count from 3 to 2.
  balance->OverrideStringFormat("Enemies: {0}");
  EXPECT_EQ(label->text, "3 ENEMY LEFT");
  Capture(level, "Bot2-building", PlayerType::First);
  EXPECT_EQ(label->text, "Enemies: 2");
}

TEST_F(UIPlayersLeftBalanceTest, ABrokenFormatShowsTheBareCountAndSaysWhy) {
  LevelInfo& level = Play(3, 1);
  // The brace is never closed, so the count cannot be placed in the text and is shown alone.
  balance->OverrideStringFormat("{0 left");
  Capture(level, "Bot2-building", PlayerType::First);
  EXPECT_EQ(label->text, "2");
  EXPECT_TRUE(hud.logs.Contains(engine::LogLevel::Warning, "[UIPlayersLeftBalance] bad caption format"));
}

}  // namespace
