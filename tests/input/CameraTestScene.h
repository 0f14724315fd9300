#pragma once
// A scene with a camera and the services the camera components listen to: the match
// controller (tests raise its events themselves) and a level loader fake.
#include <memory>

#include "engine/Camera.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "match/GameplayController.h"
#include "match/MatchFixture.h"

namespace inputtest {

class CameraTestScene {
 public:
  static constexpr float FRAME = 1.f / 64;

  CameraTestScene() {
    container.Bind<ILevelLoader>(loader);
    auto services = std::make_unique<engine::GameObject>("Services");
    gameplay = &services->AddComponent<GameplayController>();
    container.Bind<GameplayController>(*gameplay);
    scene.Adopt(std::move(services), nullptr, &container);
  }

  // A camera object with `Controller` on it, not yet in the scene.
  template <typename Controller>
  std::unique_ptr<engine::GameObject> CameraObject(Controller*& controller, float size = 15) {
    auto object = std::make_unique<engine::GameObject>("Camera");
    object->transform().SetLocalPosition({0, 0, -10});
    auto& cam = object->AddComponent<engine::Camera>();
    cam.orthographicSize = size;
    cam.SetScreenSize({1000, 2000});
    camera = &cam;
    controller = &object->AddComponent<Controller>();
    return object;
  }

  void Place(std::unique_ptr<engine::GameObject> object) { scene.Adopt(std::move(object), nullptr, &container); }

  // What level loading does: place the level, set it up for stage 0, announce it.
  LevelInfo& Load(std::unique_ptr<engine::GameObject> tree) {
    auto& object = scene.Adopt(std::move(tree), nullptr, &container);
    LevelInfo& level = *object.GetComponent<LevelInfo>();
    level.Init(0);
    loader.Announce(level);
    return level;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(FRAME);
  }
  engine::Vec3 CameraPosition() const { return camera->transform().position(); }

  engine::LogCapture logs;  // the controller's warnings about services the tests don't need
  matchtest::FakeLevelLoader loader;
  engine::Container container;
  engine::Scene scene;
  GameplayController* gameplay = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace inputtest
