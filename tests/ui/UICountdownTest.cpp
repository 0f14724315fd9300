// The pre-match countdown: "GO!" halfway, the screen hidden, then "Started".
#include <gtest/gtest.h>

#include <optional>

#include "HudScene.h"
#include "engine/UIRectTransform.h"
#include "engine/UIView.h"
#include "ui/UICountdown.h"

using namespace hudtest;

namespace {

class UICountdownTest : public ::testing::Test {
 protected:
  // Builds the screen with the timer as a child and connects both references before the scene
  // takes the object. The listener notes the time and the view's state at the moment of the event,
  // since either may have changed by the time a test looks.
  UICountdownTest() {
    auto object = std::make_unique<engine::GameObject>("Countdown");
    object->AddComponent<engine::RectTransform>();
    view = &object->AddComponent<engine::UIView>();
    countdown = &object->AddComponent<UICountdown>();
    timer = &object->CreateChild("Timer");
    timer->AddComponent<engine::RectTransform>();
    caption = &timer->AddComponent<engine::UIText>();
    countdown->SetTimerView(engine::Ref<engine::GameObject>(*timer));
    countdown->SetText(engine::Ref<engine::UIText>(*caption));
    hud.Place(std::move(object));
    hud.Step();
    journal = hud.channel.Subscribe([this](const std::string& name) {
      if (name != UICountdown::STARTED_EVENT) return;
      startedAt.push_back(hud.Now());
      viewStateAtStart = view->State();
    });
  }

  HudScene hud;
  engine::UIView* view = nullptr;
  UICountdown* countdown = nullptr;
  engine::GameObject* timer = nullptr;
  engine::UIText* caption = nullptr;
  std::vector<float> startedAt;
  std::optional<engine::UIViewState> viewStateAtStart;
  // Declared last so that it is destroyed first, while the channel and the members its callback
  // writes to still exist.
  engine::Subscription journal;
};

TEST_F(UICountdownTest, GoShowsFromHalfwayAndStartedComesAfterThreePointTwoSeconds) {
  caption->text = "old";
  float start = hud.Now();
  countdown->StartCountdown();
  EXPECT_EQ(caption->text, "");
  // The full wait is 1.5 s, a 0.2 s pulse and another 1.5 s, 3.2 s in all. "GO!" appears in the
  // middle of the pulse, at 1.6 s, between frames 102 and 103.
  hud.Step(96);  // 1.5 s: the pulse begins
  EXPECT_EQ(caption->text, "");
  hud.Step(3);
  EXPECT_GT(timer->transform().localScale().x, 1) << "the timer swells before GO!";
  hud.Step(3);  // 1.59 s
  EXPECT_EQ(caption->text, "");
  hud.Step();  // 1.61 s
  EXPECT_EQ(caption->text, UICountdown::GO_TEXT);
  hud.Step(8);  // 1.73 s
  EXPECT_FLOAT_EQ(timer->transform().localScale().x, 1);
  // Brings the total to 204 frames, 3.1875 s. One more frame passes 3.2 s.
  hud.Step(204 - 8 - 103);  // 3.19 s
  EXPECT_TRUE(startedAt.empty());
  hud.Step();
  ASSERT_EQ(startedAt.size(), 1u);
  EXPECT_NEAR(startedAt[0] - start, 3.2f, FRAME);
  ASSERT_TRUE(viewStateAtStart);
  EXPECT_NE(*viewStateAtStart, engine::UIViewState::Shown) << "the countdown screen hides before the match starts";
  EXPECT_EQ(caption->text, UICountdown::GO_TEXT);
}

TEST_F(UICountdownTest, StartedStartsTheMatchController) {
  bool started = false;
  // Listens through the dispatcher by the event's plain name, not through the channel as the
  // fixture does.
  hud.dispatcher->AddHandler("Started", [&started] { started = true; });
  countdown->SetCountdown(1);
  countdown->StartCountdown();
  // With a countdown of 1 the sum is 0.5 + 0.2 + 0.5 = 1.2 s, or 76.8 frames, so 76 is too early
  // and 77 is enough.
  hud.Step(76);  // 1.1875 s
  EXPECT_FALSE(started);
  hud.Step(1);  // 1.2 s: half, pulse, half
  EXPECT_TRUE(started);
}

TEST_F(UICountdownTest, EnablingTheCountdownEmptiesTheCaption) {
  caption->text = "GO!";
  countdown->gameObject().SetActive(false);
  // The caption is cleared by the activation itself, with no frame stepped and no countdown
  // started.
  countdown->gameObject().SetActive(true);
  EXPECT_EQ(caption->text, "");
}

}  // namespace
