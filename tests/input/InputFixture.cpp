/*
 * Sets up a scene with a camera, match services, arrows and an InputManager, and plays finger
 * gestures into it. The constructor binds the services, then adopts the objects that use the
 * container, and ends with one frame. Tests add buildings, call Press, Drag and Release or the
 * combined Swipe, and read the outcome through Sources, SentTo and LiveArrowSprites. World
 * positions are turned into screen positions, so gestures go through the camera as real touches
 * would.
 */
#include "InputFixture.h"

#include "battle/PathHolder.h"
#include "battle/SendCommandQueue.h"
#include "battle/Population.h"
#include "battle/Spawner.h"
#include "engine/ColliderComponents.h"
#include "engine/SpriteRenderer.h"

namespace inputtest {

using engine::GameObject;
using engine::Vec3;

InputFixture::InputFixture() {
  container.Bind<IMatchState>(match);
  container.Bind<ILevelLoader>(loader);
  container.Bind<IVibrationManager>(vibration);
  // Subscribed before the InputManager exists, so the count misses none of its signals.
  sentSubscription = InputManager::Sent(scene).Subscribe([this] { ++sentCount; });

  auto cameraObject = std::make_unique<GameObject>("Camera");
  cameraObject->transform().SetLocalPosition({0, 0, -10});
  camera = &cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 10;
  camera->SetScreenSize({1080, 1920});
  scene.Adopt(std::move(cameraObject), nullptr, &container);

  auto services = std::make_unique<GameObject>("Services");
  gameplay = &services->AddComponent<GameplayController>();
  container.Bind<GameplayController>(*gameplay);
  commands = &services->AddComponent<SendCommandQueue>();
  container.Bind(*commands);
  scene.Adopt(std::move(services), nullptr, &container);

  // Owned by the fixture and not adopted by the scene. It has to outlive the arrows component,
  // which holds only a Ref to it.
  arrowTemplate = std::make_unique<GameObject>("Arrow");
  arrowTemplate->AddComponent<engine::SpriteRenderer>().color = engine::Color{1, 1, 1, 0};

  auto inputObject = std::make_unique<GameObject>("Input");
  arrows = &inputObject->AddComponent<TargetArrow>();
  arrows->SetArrowTemplate(engine::Ref<GameObject>(*arrowTemplate));
  input = &inputObject->AddComponent<InputManager>();
  scene.Adopt(std::move(inputObject), nullptr, &container);
  Step();
}

// Any error logged during a test fails it here, even if the test's own checks passed. Warnings are
// let through.
InputFixture::~InputFixture() {
  for (const auto& record : logs.Records()) EXPECT_NE(record.level, engine::LogLevel::Error) << record.text;
}

// The position goes on the root object, whatever the layout. The building sits on the root or, for
// ParentOfBuilding, on a child of it, and the collider goes on the building's object, on a child
// of that, or on the root above it. This covers finding a building from a collider elsewhere in
// its tree.
Building& InputFixture::AddBuilding(const std::string& name, Vec3 position, PlayerType owner, float radius,
                                    ColliderPlace place) {
  auto tree = std::make_unique<GameObject>(name);
  tree->transform().SetLocalPosition(position);
  GameObject* buildingObject = tree.get();
  if (place == ColliderPlace::ParentOfBuilding) buildingObject = &tree->CreateChild(name + "-body");
  Building& building = buildingObject->AddComponent<Building>();
  building.SetPlayerOnStart(owner);
  buildingObject->AddComponent<Population>();
  buildingObject->AddComponent<Spawner>();
  buildingObject->AddComponent<PathHolder>();
  GameObject* colliderObject = buildingObject;
  if (place == ColliderPlace::ChildOfBuilding) colliderObject = &buildingObject->CreateChild(name + "-collider");
  if (place == ColliderPlace::ParentOfBuilding) colliderObject = tree.get();
  colliderObject->AddComponent<engine::CircleCollider2D>().radius = radius;
  scene.Adopt(std::move(tree), nullptr, &container);
  buildings.emplace_back(building);
  // Every building can send to every other one, as in a laid-out level.
  for (auto& b : buildings) {
    // A new building has to appear in the caches of the older ones too, so each cache is cleared
    // and rebuilt from the full list on every addition.
    b->GetPathHolder()->ClearAllCache();
    b->GetPathHolder()->GeneratePathCache(buildings);
  }
  return building;
}

// The first two flags mark the frame the finger goes down and the frame it lifts. Press sets one,
// Release the other and Drag neither, and each call steps the scene so that the input is
// processed.
void InputFixture::Press(Vec3 world, bool overUI) {
  scene.input().SetFingerPending({0, ScreenOf(world), true, false, true, overUI});
  Step();
}

void InputFixture::Drag(Vec3 world, int frames) {
  scene.input().SetFingerPending({0, ScreenOf(world), false, false, true, false});
  Step(frames);
}

void InputFixture::Release(Vec3 world) {
  scene.input().SetFingerPending({0, ScreenOf(world), false, true, true, false});
  Step();
}

// Takes separate frames for the press, the move and the release, as the phases cannot share one.
void InputFixture::Swipe(Vec3 from, Vec3 to) {
  Press(from);
  Drag(to);
  Release(to);
}

std::vector<Building*> InputFixture::Sources() const {
  std::vector<Building*> sources;
  for (const auto& source : input->ActiveSources()) sources.push_back(source.Get());
  return sources;
}

Building* InputFixture::SentTo(const Building& source) { return source.GetSpawner()->TargetBuilding().Get(); }

// An object queued for destruction can still be listed among the children, so those are left out.
// The count relies on the object being named "Input" and on arrows being its only children.
size_t InputFixture::LiveArrowSprites() const {
  size_t count = 0;
  for (const auto& child : scene.Find("Input")->children()) count += !child->destroyQueued();
  return count;
}

}  // namespace inputtest
