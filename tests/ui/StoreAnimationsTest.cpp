// The store preview's walk, the sliding bar, the offer pendulum and the pulsing button.
#include <gtest/gtest.h>

#include "HudScene.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "ui/SimpleNotifierPendulum.h"
#include "ui/TweenUIElementAnimation.h"
#include "ui/UIImageBar.h"
#include "ui/UIPreviewer.h"
#include "ui/UIStore.h"

using namespace hudtest;

namespace {

// The width of 200 matters to the bar test, whose expected offsets are measured in it. The
// rectangle and the image are added before the component under test.
template <typename T>
T& Place(HudScene& hud, engine::RectTransform** rect = nullptr, engine::UIImage** image = nullptr) {
  auto object = std::make_unique<engine::GameObject>("Object");
  auto& r = object->AddComponent<engine::RectTransform>();
  r.sizeDelta = {200, 40};
  if (rect) *rect = &r;
  auto& i = object->AddComponent<engine::UIImage>();
  if (image) *image = &i;
  T& component = object->AddComponent<T>();
  hud.Place(std::move(object));
  return component;
}

// Folds the 0 to 360 range into signed degrees, so a turn to -8 does not read as 352.
float ZAngle(const engine::Transform& transform) {
  float z = transform.localRotation().EulerAngles().z;
  return z > 180 ? z - 360 : z;
}

}  // namespace

TEST(UIPreviewerTest, TheWalkGoesOutInStepsOfAThirdOfASecondAndComesBackAfterThreeSeconds) {
  struct Case {
    float t;
    std::array<float, 3> progress;
    float angle, left, right;
  };
  // Each fighter takes 1 s and starts 0.3 s after the one before. At 0.5 s the progress is
  // therefore 0.5, 0.2 and 0, and the last one arrives at 1.6 s. From 3 s they return in the same
  // order: at 4.3 s the third has walked for 0.7 s and has 0.3 left.
  const Case cases[] = {
      {0.0f, {0, 0, 0}, -90, 0.66f, 0},       {0.5f, {0.5f, 0.2f, 0}, -90, 0.33f, 0},
      {1.0f, {1, 0.7f, 0.4f}, -90, 0, 0.33f}, {1.6f, {1, 1, 1}, -90, 0, 1},
      {3.0f, {1, 1, 1}, 90, 0, 0.66f},        {3.5f, {0.5f, 0.8f, 1}, 90, 0, 0.33f},
      {4.3f, {0, 0, 0.3f}, 90, 0.66f, 0},     {5.5f, {0, 0, 0}, 90, 1, 0},
  };
  for (const Case& c : cases) {
    auto pose = UIPreviewer::PoseAt(c.t);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(pose.progress[i], c.progress[i], 1e-5f) << c.t << " fighter " << i;
    EXPECT_EQ(pose.angle, c.angle) << c.t;
    EXPECT_FLOAT_EQ(pose.leftIntensity, c.left) << c.t;
    EXPECT_FLOAT_EQ(pose.rightIntensity, c.right) << c.t;
  }
}

TEST(UIStoreTest, TilesFillRowsFromTheTopLeftOfTheContent) {
  engine::Vec2 cell{230, 230};
  // Four columns of 230 are 920 wide and centred on x = 0, so the first centre is -460 + 115 =
  // -345. Index 4 wraps to the second row, one cell lower at -115 - 230 = -345. A single column
  // sits at x = 0.
  EXPECT_EQ(UIStore::CellPosition(0, 4, cell), (engine::Vec2{-345, -115}));
  EXPECT_EQ(UIStore::CellPosition(3, 4, cell), (engine::Vec2{345, -115}));
  EXPECT_EQ(UIStore::CellPosition(4, 4, cell), (engine::Vec2{-345, -345}));
  EXPECT_EQ(UIStore::CellPosition(0, 1, cell), (engine::Vec2{0, -115}));
}

TEST(UIImageBarTest, TheBarSlidesFromHiddenToInPlaceAndHidesItsImageAtZero) {
  HudScene hud;
  engine::RectTransform* rect = nullptr;
  engine::UIImage* image = nullptr;
  auto& bar = Place<UIImageBar>(hud, &rect, &image);
  struct Case {
    float value, x, alpha;
  };
  // The offset is the width times the value minus one, with the value held to 0..1: 0.25 gives
  // -150. The image is hidden at exactly 0, while -1 is held to the same position but stays
  // visible.
  for (Case c : {Case{0, -200, 0}, Case{0.25f, -150, 1}, Case{1, 0, 1}, Case{1.5f, 0, 1}, Case{-1, -200, 1}}) {
    bar.OnValueChanged(c.value);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, c.x) << c.value;
    EXPECT_EQ(image->color.a, c.alpha) << c.value;
  }
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 200) << "the bar keeps its width";
}

TEST(SimpleNotifierPendulumTest, BurstsSwingBetweenTheHalfRotationsAndStopAtRest) {
  HudScene hud;
  auto& pendulum = Place<SimpleNotifierPendulum>(hud);
  engine::Transform& transform = pendulum.transform();
  hud.Step();
  EXPECT_TRUE(pendulum.IsSwinging()) << "it starts by itself";
  // Stopping puts the angle back to zero at once, so the burst below is timed from a known start.
  pendulum.StopFx();
  EXPECT_FALSE(pendulum.IsSwinging());
  EXPECT_NEAR(ZAngle(transform), 0, 1e-3f);
  pendulum.StartFx(3, 3);
  // 0.2 s to -8 degrees, then six one-second swings, 0.2 s back, 3 s of rest: 9.4 s a round.
  hud.Step(13);  // 0.203 s
  EXPECT_NEAR(ZAngle(transform), -8, 0.1f);
  hud.Step(64);  // one swing later
  EXPECT_NEAR(ZAngle(transform), 8, 0.2f);
  // This makes 461 frames, or 7.2 s, inside the rest that lasts from 6.4 s to 9.4 s.
  hud.Step(64 * 6);  // resting after the burst
  EXPECT_NEAR(ZAngle(transform), 0, 1e-3f);
  hud.Step(147);  // 9.5 s: the next burst turns to its first side
  EXPECT_LT(ZAngle(transform), -1);
  EXPECT_TRUE(pendulum.IsSwinging());
  // Stopped in the middle of a turn, it still returns to rest without another frame.
  pendulum.StopFx();
  EXPECT_NEAR(ZAngle(transform), 0, 1e-3f);
}

TEST(TweenUIElementAnimationTest, RunPulsesFromRestAndStopHoldsWhereItIs) {
  HudScene hud;
  auto& pulse = Place<TweenUIElementAnimation>(hud);
  engine::Transform& transform = pulse.transform();
  hud.Step();
  EXPECT_FALSE(pulse.IsRunning()) << "it waits for Run";
  pulse.Run();
  hud.Step(19);  // 0.3 s: half way up
  float midway = transform.localScale().x;
  EXPECT_GT(midway, 1.02f);
  EXPECT_LT(midway, 1.06f);
  pulse.Stop();
  hud.Step(20);
  // Exact equality is meant: after Stop not even a small further change is allowed.
  EXPECT_EQ(transform.localScale().x, midway) << "stopped, it holds";
  pulse.Run();
  // Run resets the scale itself, before any frame passes.
  EXPECT_EQ(transform.localScale().x, 1) << "run again, it starts over";
  // Three seconds is long enough for a single pulse to have ended, so still running means that it
  // repeats.
  hud.Step(64 * 3);
  EXPECT_TRUE(pulse.IsRunning()) << "it beats until stopped";
  EXPECT_LE(transform.localScale().x, 1.08f + 1e-4f);
}
