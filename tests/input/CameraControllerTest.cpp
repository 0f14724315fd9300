// The free camera: limits, zoom, panning with a glide, edge panning, level framing.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraTestScene.h"
#include "input/CameraController.h"

using namespace inputtest;
using engine::Vec3;

namespace {

// Holds a camera of size 15 on a 1000 x 2000 screen, with the controller under test on the same
// object.
class CameraControllerTest : public ::testing::Test {
 protected:
  // CameraObject fills in the controller pointer through its reference parameter, and Place then
  // hands the object to the scene. The pointer remains usable because only ownership moves.
  CameraControllerTest() { world.Place(world.CameraObject(controller)); }

  // Screen pixels of a point given as fractions of the 1000 x 2000 screen.
  static Vec3 Screen(float fx, float fy) { return {1000 * fx, 2000 * fy, 0}; }
  void PlaceCamera(Vec3 p) { world.camera->transform().SetPosition(p); }

  CameraTestScene world;
  CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, ZoomMultipliesTheSizeWithinTheLimits) {
  struct Case {
    float size, delta, expected;
  };
  // The cases show limits of 14 and 25: 15 * 2 = 30 is cut to 25, 20 * 0.5 = 10 is raised to 14,
  // and 10 * 2 = 20 and 16 * 1.25 = 20 pass unchanged. StartZoom has to follow the size that
  // results.
  for (Case c : {Case{10, 2, 20}, Case{15, 2, 25}, Case{20, 0.5f, 14}, Case{16, 1.25f, 20}}) {
    SCOPED_TRACE(testing::Message() << c.size << " x " << c.delta);
    world.camera->orthographicSize = c.size;
    controller->ZoomCamera(c.delta);
    EXPECT_FLOAT_EQ(world.camera->orthographicSize, c.expected);
    EXPECT_FLOAT_EQ(controller->StartZoom(), c.expected);
  }
}

TEST_F(CameraControllerTest, StartZoomIsTheSizeAtCreation) { EXPECT_FLOAT_EQ(controller->StartZoom(), 15); }

TEST_F(CameraControllerTest, ZoomGlidesToTheClampedSizeInHalfASecond) {
  controller->Zoom(100);
  // A frame is 1/64 s, so 16 frames are a quarter of a second, half of the glide.
  world.Step(16);
  EXPECT_GT(world.camera->orthographicSize, 15);
  EXPECT_LT(world.camera->orthographicSize, 25);
  world.Step(16);
  EXPECT_FLOAT_EQ(world.camera->orthographicSize, 25);
}

TEST_F(CameraControllerTest, TheEdgeBandIsATenthOfTheScreenBoundsIncluded) {
  struct Case {
    float fx, fy;
    bool nearEdge;
  };
  // Both limits belong to the band, so 0.1 and 0.9 count as near while 0.11 and 0.89 do not. The
  // last cases check the vertical axis too.
  for (Case c : {Case{0.05f, 0.5f, true}, Case{0.1f, 0.5f, true}, Case{0.11f, 0.5f, false}, Case{0.9f, 0.5f, true},
                 Case{0.89f, 0.5f, false}, Case{0.5f, 0.05f, true}, Case{0.5f, 0.95f, true}, Case{0.5f, 0.5f, false}}) {
    SCOPED_TRACE(testing::Message() << c.fx << ", " << c.fy);
    EXPECT_EQ(controller->IsNearScreenCorner(Screen(c.fx, c.fy)), c.nearEdge);
  }
}

// The z of the input is discarded and -10 put in its place. The second argument is a margin added
// to the limits: with 1, the largest x goes from 7 to 8.
TEST_F(CameraControllerTest, ClampKeepsTheCameraInsideTheLimitsAtZMinusTen) {
  EXPECT_EQ(controller->ClampPosition({100, -100, 3}, 0), (Vec3{7, -13, -10}));
  EXPECT_EQ(controller->ClampPosition({1, 2, 0}, 0), (Vec3{1, 2, -10}));
  EXPECT_EQ(controller->ClampPosition({100, 100, 0}, 1), (Vec3{8, 14, -10}));
}

TEST_F(CameraControllerTest, DraggingPansTheCameraAgainstTheFinger) {
  // Pixels per world unit: orthographicSize is half the visible height, so 2000 pixels cover 30
  // units. A drag of 100 pixels therefore moves the camera 1.5 units.
  float ppu = 2000 / (2 * 15.f);
  controller->HandleTapDown(Screen(0.5f, 0.5f));
  controller->HandleDragWithoutBuilding(Screen(0.5f, 0.5f) - Vec3{100, 0, 0});
  EXPECT_FLOAT_EQ(world.CameraPosition().x, 100 / ppu) << "the map follows the finger left, the camera goes right";
  EXPECT_FLOAT_EQ(controller->LastDelta().x, 100 / ppu);
  EXPECT_FALSE(controller->IsReleased());
  world.Step(10);
  EXPECT_FLOAT_EQ(world.CameraPosition().x, 100 / ppu) << "no glide while the finger is down";
}

TEST_F(CameraControllerTest, AfterAFastPanTheCameraGlidesOnSlowsDownAndStaysInside) {
  controller->HandleTapDown(Screen(0.5f, 0.5f));
  controller->HandleDragWithoutBuilding(Screen(0.5f, 0.5f) - Vec3{60, 0, 0});
  controller->HandleTapUp();
  float last = world.CameraPosition().x;
  // Infinity lets the first glide step pass whatever its length; from then on each step has to be
  // shorter than the one before.
  float lastStep = INFINITY;
  for (int i = 0; i < 20; ++i) {
    world.Step();
    float x = world.CameraPosition().x;
    EXPECT_GT(x, last) << "frame " << i;
    EXPECT_LT(x - last, lastStep) << "frame " << i;
    lastStep = x - last;
    last = x;
  }
  // A very fast pan towards the edge never takes the camera past the limit.
  controller->HandleTapDown(Screen(0.5f, 0.5f));
  // 900 pixels are 13.5 units, well past the limit of 7, so the glide starts with far more speed
  // than there is room for.
  controller->HandleDragWithoutBuilding(Screen(0.5f, 0.5f) - Vec3{900, 0, 0});
  controller->HandleTapUp();
  for (int i = 0; i < 300; ++i) {
    world.Step();
    // ASSERT ends the test at the first overshoot instead of reporting up to 300 frames.
    ASSERT_LE(world.CameraPosition().x, 7) << "frame " << i;
  }
  EXPECT_NEAR(world.CameraPosition().x, 7, 1e-4);
  EXPECT_NEAR(controller->LastDelta().x, 0, 1e-3);
  EXPECT_FLOAT_EQ(world.CameraPosition().z, -10);
}

TEST_F(CameraControllerTest, AReleasedCameraOutsideTheLimitsIsPulledBackIn) {
  PlaceCamera({20, -30, -10});
  // The camera counts as released without any earlier touch, so plain stepping is enough to bring
  // it back to the corner 7, -13.
  world.Step(200);
  EXPECT_NEAR(world.CameraPosition().x, 7, 1e-4);
  EXPECT_NEAR(world.CameraPosition().y, -13, 1e-4);
}

TEST_F(CameraControllerTest, AimingNearTheScreenEdgePansTowardsTheFinger) {
  Building& source = world.scene.CreateGameObject("Source").AddComponent<Building>();
  Vec3 edge = Screen(0.05f, 0.5f);
  // Taken before the drag, while the camera is still where the finger touched, so that it can be
  // compared with where the pan ends.
  Vec3 target = controller->GetTouchPosition(edge);
  controller->HandleDragWithBuilding(source, edge);
  EXPECT_FALSE(controller->IsReleased());
  world.Step(64);
  EXPECT_EQ(world.CameraPosition(), controller->ClampPosition(target, 0));
  // The pan leaves no delta behind that could turn into a glide after release.
  EXPECT_EQ(controller->LastDelta(), Vec3{});

  Vec3 before = world.CameraPosition();
  controller->HandleDragWithBuilding(source, Screen(0.5f, 0.5f));
  world.Step(64);
  EXPECT_EQ(world.CameraPosition(), before) << "away from the edge the camera stays";
}

TEST_F(CameraControllerTest, ALoadedLevelCentresTheCameraOnThePlayerWithinTheLimits) {
  matchtest::LevelBuilder level;
  auto& stage = level.AddStage("Stage0");
  // The spawn's x of 20 lies outside the limits, so the framing ends at x 7 but keeps y at 5. The
  // bot's spawn at the origin would show if the wrong one were followed.
  matchtest::LevelBuilder::AddSpawn(stage, "Player", SpawnPoint::SpawnType::Player, {20, 5});
  matchtest::LevelBuilder::AddSpawn(stage, "Bot", SpawnPoint::SpawnType::Bot, {0, 0});
  world.Step();  // the controller listens from its first frame
  world.Load(level.Take());
  world.Step(32);
  EXPECT_LT(world.CameraPosition().x, 7);
  world.Step(32);
  EXPECT_EQ(world.CameraPosition(), (Vec3{7, 5, -10}));
}

}  // namespace
