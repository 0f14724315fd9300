/*
 * Feeds key presses and held fingers to a tool scene whose tool starts closed, runs frames and
 * checks whether the opener toggled.
 */
#include <gtest/gtest.h>

#include "ToolScene.h"
#include "debugtool/DebugToolOpener.h"
#include "engine/Input.h"

namespace {

using namespace DebugToolTesting;
using Quarnel::DebugTool::DebugToolOpener;

class OpenerTest : public ::testing::Test {
 protected:
  OpenerTest() {
    tool.Build(false);
    opener = tool.Tool()->GetComponent<DebugToolOpener>();
  }
  // Presses, runs the frames for the given time, then releases. The two frames after the release
  // let it be read before the next hold begins.
  void Hold(engine::Vec2 screen, float seconds) {
    engine::Finger finger{0, screen, true, false, true, false};
    tool.scene.input().SetFingerPending(finger);
    tool.StepSeconds(seconds);
    finger.up = true;
    finger.isActive = false;
    tool.scene.input().SetFingerPending(finger);
    tool.Step(2);
  }

  ToolScene tool;
  engine::Ref<DebugToolOpener> opener;
};

TEST_F(OpenerTest, TheToolStartsClosedAndTheKeyOpensAndClosesIt) {
  EXPECT_FALSE(opener->IsOpen());
  tool.scene.input().PressKeyPending("F1");
  tool.Step();
  EXPECT_TRUE(opener->IsOpen());
  tool.scene.input().PressKeyPending("F1");
  tool.Step();
  EXPECT_FALSE(opener->IsOpen());
}

TEST_F(OpenerTest, ALongPressOnTheTopLeftCornerOpensItOnce) {
  Hold({20, 30}, 0.5f);
  EXPECT_FALSE(opener->IsOpen()) << "too short";
  Hold({540, 960}, 2.0f);
  EXPECT_FALSE(opener->IsOpen()) << "not on the corner";
  // The tool is still closed here, so a press that toggled twice within 2.5 s would end closed
  // again and fail the check.
  Hold({20, 30}, 2.5f);
  EXPECT_TRUE(opener->IsOpen()) << "held past the second: once, not twice";
  Hold({20, 30}, 1.2f);
  EXPECT_FALSE(opener->IsOpen());
}

}  // namespace
