/*
 * Checks a component base that allows one live instance per scene. The first instance to wake is
 * the one the scene returns; a later one logs an error and loses its component, while its game
 * object stays. Destruction takes effect when the scene steps, so the tests step before they check
 * what is gone.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "extensions/Singleton.h"

using namespace engine;
using Quarnel::Extensions::Singleton;

namespace {
class Catalogue : public ComponentT<Catalogue, Singleton<Catalogue>> {
 public:
  void Awake() override {
    // The base registers or refuses the instance here, so an override has to call it.
    Singleton::Awake();
    ++awakeCalls;  // own set-up goes on in every case
  }
  int awakeCalls = 0;
};
}  // namespace

TEST(Singleton, SecondInstanceIsRefusedAndLosesOnlyItsComponent) {
  Scene scene;
  LogCapture logs;
  auto& first = scene.CreateGameObject("a").AddComponent<Catalogue>();
  auto& secondObject = scene.CreateGameObject("b");
  // A Ref turns false once its target is destroyed, so it can be tested after the step, when a
  // plain reference could not.
  Ref<Catalogue> second(&secondObject.AddComponent<Catalogue>());
  EXPECT_EQ(logs.Count(LogLevel::Error), 1);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "[Catalogue] Instance already exist. This one will be destroyed"));
  // The refused component still exists until the step and has run its own Awake to the end.
  EXPECT_EQ(second->awakeCalls, 1);
  scene.Step(0.1f);
  EXPECT_FALSE(second);
  Ref<GameObject> objectB(&secondObject);
  EXPECT_TRUE(objectB) << "only the component goes";
  EXPECT_EQ(Catalogue::Instance(scene).Get(), &first);
}

TEST(Singleton, DestroyedInstanceCountsAsAbsent) {
  Scene scene;
  auto& a = scene.CreateGameObject("a");
  a.AddComponent<Catalogue>();
  scene.Destroy(a);
  scene.Step(0.1f);
  LogCapture logs;
  auto& next = scene.CreateGameObject("b").AddComponent<Catalogue>();
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);
  EXPECT_EQ(Catalogue::Instance(scene).Get(), &next);
}

TEST(Singleton, KeepAcrossLoadsWarnsWhenNotAtRootAndStillKeeps) {
  LogCapture logs;
  Scene scene;
  auto& root = scene.CreateGameObject("root");
  auto& child = root.CreateChild("child");
  // The child is inactive while the component is added and its flag set, so that Awake runs with
  // the flag already true.
  child.SetActive(false);
  auto& c = child.AddComponent<Catalogue>();
  c._keepAcrossSceneLoads = true;
  child.SetActive(true);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[Catalogue]"));
  scene.UnloadAllButKept();
  // The kept component sits on a child, and one root remains after the unload.
  ASSERT_EQ(scene.roots().size(), 1u);
  EXPECT_EQ(Catalogue::Instance(scene).Get(), &c);
}

// Instances are looked up per scene, so two scenes alive together do not refuse each other's.
TEST(Singleton, EachWorldAcceptsItsOwnInstance) {
  Scene first, second;
  LogCapture logs;
  auto& a = first.CreateGameObject("a").AddComponent<Catalogue>();
  auto& b = second.CreateGameObject("b").AddComponent<Catalogue>();
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);
  EXPECT_EQ(Catalogue::Instance(first).Get(), &a);
  EXPECT_EQ(Catalogue::Instance(second).Get(), &b);
}
