#pragma once
// A battlefield for touch tests: a camera, the input object (InputManager with its
// TargetArrow), buildings with colliders placed where a test wants them, and a finger
// moved in world coordinates (converted through the camera to the screen). Frames
// are 1/64 s so that 0.25 s is exactly 16 frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/Building.h"
#include "battle/IMatchState.h"
#include "battle/IVibrationManager.h"
#include "battle/SendCommandQueue.h"
#include "engine/Camera.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "input/InputManager.h"
#include "input/TargetArrow.h"
#include "match/GameplayController.h"
#include "match/MatchFakes.h"

namespace inputtest {

constexpr float FRAME = 1.f / 64;

class FakeMatch : public IMatchState {
 public:
  bool started = true;
  bool IsGameStarted() const override { return started; }
};

class CountingVibration : public IVibrationManager {
 public:
  int peeks = 0;
  void VibratePeek() override { ++peeks; }
  void VibratePeekTimeout() override {}
};

// Where a building's collider sits relative to the Building component.
enum class ColliderPlace { SameObject, ChildOfBuilding, ParentOfBuilding };

class InputFixture : public ::testing::Test {
 protected:
  InputFixture();
  ~InputFixture() override;

  Building& AddBuilding(const std::string& name, engine::Vec3 position, PlayerType owner, float radius = 1,
                        ColliderPlace place = ColliderPlace::SameObject);

  engine::Vec2 ScreenOf(engine::Vec3 world) const { return camera->WorldToScreenPoint(world); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(FRAME);
  }
  // One frame each: the finger goes down, moves (stays down), goes up.
  void Press(engine::Vec3 world, bool overUI = false);
  void Drag(engine::Vec3 world, int frames = 1);
  void Release(engine::Vec3 world);
  // A whole gesture: down at `from`, one frame at `to`, up at `to`.
  void Swipe(engine::Vec3 from, engine::Vec3 to);

  std::vector<Building*> Sources() const;
  std::vector<engine::Ref<Building>> buildings;
  // The building the spawner was last told to send to (none: no send).
  static Building* SentTo(const Building& source);
  size_t LiveArrowSprites() const;

  // Every line of the test; an error fails it (see the destructor).
  engine::LogCapture logs;
  FakeMatch match;
  matchtest::FakeLevelLoader loader;
  CountingVibration vibration;
  engine::Container container;
  std::unique_ptr<engine::GameObject> arrowTemplate;
  int sentCount = 0;
  engine::Subscription sentSubscription;
  engine::Scene scene;  // last: goes first, while the services above still stand
  engine::Camera* camera = nullptr;
  // Only its events are used: tests raise GameStarted and GameStopped themselves.
  GameplayController* gameplay = nullptr;
  InputManager* input = nullptr;
  SendCommandQueue* commands = nullptr;
  TargetArrow* arrows = nullptr;
};

}  // namespace inputtest
