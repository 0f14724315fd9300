/*
 * Tests the scene's object life cycle, transforms, injection, clock and update order. Components
 * write their hooks to a journal owned by the test, and the test compares the whole list, so a
 * missing, extra or misplaced call fails. Adding a component to an active object wakes it at once,
 * while Start, the updates and pending destruction wait for Step. Templates are objects built
 * outside a scene and stay silent until they are instantiated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Records every hook it receives into a shared journal.
class Probe : public ComponentT<Probe> {
 public:
  // Without a journal the probe records nothing. The journal belongs to the test and must outlive
  // the scene that calls the hooks.
  explicit Probe(std::vector<std::string>* journal = nullptr, std::string tag = "p")
      : _journal(journal), _tag(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  Ref<GameObject> link;  // a reference into the same tree, remapped by Instantiate
  // Without this, the link in a cloned tree would still refer to the template's child.
  void RemapRefs(const CloneMap& map) override { map.RemapInPlace(link); }

 private:
  void Note(const char* hook) {
    if (_journal) _journal->push_back(_tag + "." + hook);
  }
  std::vector<std::string>* _journal;
  std::string _tag;
};

}  // namespace

// Start runs once, before the first Update. The destroyed object still gets its updates in the
// last frame, then OnDisable before OnDestroy, and only then does the reference turn false.
TEST(Scene, LifecycleRunsInFrameOrder) {
  std::vector<std::string> j;
  Scene scene;
  auto& go = scene.CreateGameObject("a");
  go.AddComponent<Probe>(&j);
  EXPECT_EQ(j, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  scene.Step(0.1f);
  scene.Step(0.1f);
  EXPECT_EQ(j, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                                         "p.Update", "p.LateUpdate"}));
  j.clear();
  scene.Destroy(go);
  EXPECT_TRUE(j.empty()) << "destroy waits for the end of the frame";
  Ref<GameObject> handle(&go);
  EXPECT_TRUE(handle);
  scene.Step(0.1f);
  EXPECT_EQ(j, (std::vector<std::string>{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(handle);
}

// Switching the parent off changes whether the child counts as active, but not the child's own
// flag, so the child comes back when the parent does.
TEST(Scene, ActiveFlagPropagatesToChildren) {
  std::vector<std::string> j;
  Scene scene;
  auto& parent = scene.CreateGameObject("parent");
  auto& child = parent.CreateChild("child");
  child.AddComponent<Probe>(&j, "c");
  j.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(j, (std::vector<std::string>{"c.OnDisable"}));
  scene.Step(0.1f);
  EXPECT_EQ(j.size(), 1u) << "inactive objects are not updated";
  parent.SetActive(true);
  EXPECT_EQ(j.back(), "c.OnEnable");
}

// Awake is put off along with OnEnable until the object is first activated.
TEST(Scene, InactiveObjectsSleepUntilActivated) {
  std::vector<std::string> j;
  Scene scene;
  auto& go = scene.CreateGameObject("a");
  go.SetActive(false);
  go.AddComponent<Probe>(&j);
  EXPECT_TRUE(j.empty());
  go.SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST(Scene, InstantiateCopiesTreeWithFreshComponentsAndRemapsInnerRefs) {
  std::vector<std::string> j;
  Scene scene;
  GameObject templ("T");
  auto& inner = templ.CreateChild("inner");
  inner.transform().SetLocalPosition({1, 2, 0});
  auto& probe = templ.AddComponent<Probe>(&j, "t");
  // Points at the template's own child, so the checks below can tell whether the copy refers to
  // its own child instead.
  probe.link = Ref<GameObject>(&inner);
  EXPECT_TRUE(j.empty()) << "a template never wakes";

  auto& copy = scene.Instantiate(templ);
  auto copied = copy.GetComponent<Probe>();
  ASSERT_TRUE(copied);
  EXPECT_NE(copied.Get(), &probe);
  ASSERT_TRUE(copied->link);
  EXPECT_EQ(copied->link.Get(), copy.children()[0].get());
  EXPECT_EQ(copied->link->transform().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(j, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

// The child's local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved to (10,
// 2). Setting the world position to the origin runs this backwards: (-10, 0) turns to (0, 10) and
// is halved to (0, 5).
TEST(Scene, WorldTransformFollowsParent) {
  Scene scene;
  auto& parent = scene.CreateGameObject("p");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  parent.transform().SetLocalRotation(Quat::Euler(0, 0, 90));
  auto& child = parent.CreateChild("c");
  child.transform().SetLocalPosition({1, 0, 0});
  Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_EQ(child.transform().lossyScale(), (Vec3{2, 2, 2}));
  child.transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child.transform().position().x, 0, 1e-4);
  EXPECT_NEAR(child.transform().localPosition().y, 5, 1e-4);
}

namespace {
class Service : public Object {
 public:
  int value = 42;
};
class Consumer : public ComponentT<Consumer> {
 public:
  void Inject(Container& c) override { service = c.Resolve<Service>(); }
  // The value is read here and not in the test, since only that shows the order. A result of -1
  // means Awake ran without the service, and 0 means it did not run.
  void Awake() override { valueSeenInAwake = service ? service->value : -1; }
  Ref<Service> service;
  int valueSeenInAwake = 0;
};
}  // namespace

TEST(Scene, InjectRunsBeforeAwake) {
  Scene scene;
  Container container;
  Service service;
  container.Bind(service);
  GameObject templ("T");
  templ.AddComponent<Consumer>();
  auto& copy = scene.Instantiate(templ, nullptr, &container);
  EXPECT_EQ(copy.GetComponent<Consumer>()->valueSeenInAwake, 42);
}

TEST(Scene, PauseReachesAwakeComponents) {
  std::vector<std::string> j;
  Scene scene;
  scene.CreateGameObject("a").AddComponent<Probe>(&j);
  j.clear();
  scene.SetApplicationPaused(true);
  scene.SetApplicationPaused(false);
  EXPECT_EQ(j, (std::vector<std::string>{"p.Pause", "p.Resume"}));
}

// A float clock stepped by 1e-5 s stops at 256 s; the sums are kept in doubles.
TEST(SceneClock, SmallStepsKeepTheClockMovingLateInALongRun) {
  engine::Time time;
  // Between 256 and 512 neighbouring floats are about 3.05e-5 apart, so adding 1e-5 to a float 300
  // rounds back to 300. The thousand steps below should add 0.01 in total.
  time.time = time.unscaledTime = 300.f;
  for (int i = 0; i < 1000; ++i) time.Advance(1e-5f);
  EXPECT_NEAR(time.time, 300.01f, 1e-4f);
  EXPECT_NEAR(time.unscaledTime, 300.01f, 1e-4f);
  EXPECT_NEAR(time.ExactTime(), 300.01, 1e-6);
  EXPECT_EQ(time.frameCount, 1000);
}

namespace {

// Runs an action in its Update, then notes it.
class Switcher : public ComponentT<Switcher> {
 public:
  Switcher(std::vector<std::string>* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
  // The action runs before the entry is written, so its changes take effect while later components
  // still wait for their turn. Unlike Probe, this class needs a journal.
  void Update() override {
    if (action) action();
    _journal->push_back(_tag);
  }
  std::function<void()> action;

 private:
  std::vector<std::string>* _journal;
  std::string _tag;
};

}  // namespace

// The frame walks only live components, yet one switched on further down the list
// during the walk still runs in it, and one switched off before its turn does not.
TEST(Scene, ComponentsSwitchedDuringTheWalkRunAsInListOrder) {
  std::vector<std::string> j;
  Scene scene;
  auto& go = scene.CreateGameObject("a");
  auto& first = go.AddComponent<Switcher>(&j, "first");
  auto& second = go.AddComponent<Switcher>(&j, "second");
  auto& third = go.AddComponent<Switcher>(&j, "third");
  auto& fourth = go.AddComponent<Switcher>(&j, "fourth");
  // Runs every component once, so that Start is behind them and the later steps show only the
  // effect of switching.
  scene.Step(0.1f);  // all started
  second.SetEnabled(false);
  fourth.SetEnabled(false);
  scene.Step(0.1f);
  EXPECT_EQ(j, (std::vector<std::string>{"first", "second", "third", "fourth", "first", "third"}));
  j.clear();
  // While first runs, fourth is switched on and third off. Both come later in the list, so both
  // changes count in the same frame.
  first.action = [&] {
    fourth.SetEnabled(true);
    third.SetEnabled(false);
  };
  scene.Step(0.1f);
  EXPECT_EQ(j, (std::vector<std::string>{"first", "fourth"}));
  j.clear();
  // Cleared because it would otherwise switch third off again in the next frame.
  first.action = nullptr;
  third.action = [&] { second.SetEnabled(true); };  // behind in the list: from the next frame
  third.SetEnabled(true);
  scene.Step(0.1f);
  scene.Step(0.1f);
  // The second component is missing from the first of these two frames, as its turn had passed
  // when third switched it on. In the next frame it runs in its usual place.
  EXPECT_EQ(j, (std::vector<std::string>{"first", "third", "fourth", "first", "second", "third", "fourth"}));
}
