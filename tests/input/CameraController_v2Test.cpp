// The framing camera: default at creation, level, stage and back, each glide one move time.
#include <gtest/gtest.h>

#include "CameraTestScene.h"
#include "input/CameraController_v2.h"

using namespace inputtest;
using engine::Vec3;

namespace {

// Position and size differ in each of the three, so ending on the wrong framing, or on the size of
// another, fails ExpectFraming.
const CameraSettings DEFAULT{{1, 2, -10}, 8};
const CameraSettings LEVEL{{3, 4, -10}, 12};
const CameraSettings STAGE{{5, 6, -10}, 20};

class CameraController_v2Test : public ::testing::Test {
 protected:
  CameraController_v2Test() {
    auto object = world.CameraObject(controller);
    // Has to come before Place, because the default framing is applied as the object enters the
    // scene.
    controller->SetDefaultSettings(DEFAULT);
    world.Place(std::move(object));
  }

  // Both settings are written before Load, which announces the level and so starts the glide
  // towards them.
  LevelInfo& LoadLevel() {
    auto tree = matchtest::OneStageLevel(1);
    tree->GetComponent<LevelInfo>()->SetCameraSettings(LEVEL);
    tree->GetComponentInChildren<Stage>()->SetCameraSettings(STAGE);
    return world.Load(std::move(tree));
  }

  // The position is compared exactly, so a glide has to land on its target and not merely come
  // close.
  void ExpectFraming(const CameraSettings& settings) const {
    EXPECT_EQ(world.CameraPosition(), settings.Position);
    EXPECT_FLOAT_EQ(world.camera->orthographicSize, settings.Size);
  }

  CameraTestScene world;
  CameraController_v2* controller = nullptr;
};

TEST_F(CameraController_v2Test, TheDefaultFramingIsPlacedAtOnceWhenCreated) { ExpectFraming(DEFAULT); }

TEST_F(CameraController_v2Test, ALoadedLevelIsFramedOverTheMoveTime) {
  // Gives the controller a first frame before the level is announced.
  world.Step();
  LoadLevel();
  // 32 frames of 1/64 s are half a second, half of the default move time of one second.
  world.Step(32);
  EXPECT_GT(world.CameraPosition().x, DEFAULT.Position.x);
  EXPECT_LT(world.CameraPosition().x, LEVEL.Position.x) << "still on the way at half the move time";
  EXPECT_GT(world.camera->orthographicSize, DEFAULT.Size);
  world.Step(32);
  ExpectFraming(LEVEL);
}

TEST_F(CameraController_v2Test, AMatchStartFramesTheStageAndItsEndTheLevelAgain) {
  world.Step();
  LoadLevel();
  world.Step(64);
  world.gameplay->GameStarted.Invoke();
  world.Step(64);
  ExpectFraming(STAGE);
  world.gameplay->GameStopped.Invoke(StopType::Win);
  world.Step(64);
  ExpectFraming(LEVEL);
}

TEST_F(CameraController_v2Test, AMatchEndWithoutALevelReturnsToTheDefault) {
  world.Step();
  LoadLevel();
  world.Step(64);
  // With no current level in the loader, the end of the match has no level framing to go back to.
  world.loader.current.Reset();
  world.gameplay->GameStopped.Invoke(StopType::Break);
  world.Step(64);
  ExpectFraming(DEFAULT);
}

TEST_F(CameraController_v2Test, ANewFramingReplacesTheOneUnderWaySizeIncluded) {
  world.Step();
  LoadLevel();
  // A quarter of the way to the level. The old glide has 48 frames left, so if its position or
  // size part kept running it would finish within the next 64 and spoil the default framing.
  world.Step(16);
  world.loader.current.Reset();
  world.gameplay->GameStopped.Invoke(StopType::Lose);
  world.Step(64);
  ExpectFraming(DEFAULT);
}

TEST_F(CameraController_v2Test, CustomMoveTime) {
  controller->SetCameraMoveTime(0.25f);
  world.Step();
  LoadLevel();
  // 16 frames of 1/64 s are exactly the 0.25 s set above.
  world.Step(16);
  ExpectFraming(LEVEL);
}

}  // namespace

namespace {

// The values are Position, Size, WidePosition and WideSize, in that order.
const CameraSettings WITH_WIDE{{0, 1, -10}, 8, {0, 0.5f, -10}, 6};

}  // namespace

TEST_F(CameraController_v2Test, AWideScreenGetsTheWideFramingAndAResizeIsFittedAtOnce) {
  world.Step();
  auto tree = matchtest::OneStageLevel(1);
  tree->GetComponent<LevelInfo>()->SetCameraSettings(WITH_WIDE);
  world.Load(std::move(tree));
  world.Step(64);
  ExpectFraming(WITH_WIDE);  // the reference screen

  world.camera->SetScreenSize({1920, 1080});
  // One frame is enough: a changed screen is fitted without a glide, unlike a new framing.
  world.Step();
  EXPECT_EQ(world.CameraPosition(), WITH_WIDE.WidePosition);
  EXPECT_FLOAT_EQ(world.camera->orthographicSize, WITH_WIDE.WideSize);
  // This portrait screen is slightly wider in proportion than the 1000 x 2000 one, 0.5625 against
  // 0.5, and still gets the plain framing unchanged.
  world.camera->SetScreenSize({1080, 1920});
  world.Step();
  ExpectFraming(WITH_WIDE);
}
