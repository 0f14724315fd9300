// The match's pace: held frames in which nothing of the game moves, and speeds made
// of whole fixed steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/GamePace.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"

using namespace engine;

namespace {

constexpr float DT = 0.1f;

// Counts its own callbacks so that a test can tell which frames reached it. The hook mask decides
// what the scene calls; HOOK_ALL does not include HOOK_WHILE_HELD, so a default Counter stands
// still in held frames.
class Counter : public ComponentT<Counter> {
 public:
  explicit Counter(unsigned hooks = HOOK_ALL) { SetHooks(hooks); }
  void Start() override { ++starts; }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  int starts = 0, updates = 0, lateUpdates = 0;
};

// One row of the table: the speed to set, whether a match is running, and the whole steps expected
// in each frame from a fresh pace.
struct PaceCase {
  const char* name;
  float speed;
  bool running;
  std::vector<int> steps;  // due in successive frames
};

}  // namespace

TEST(GamePace, StepsDuePerFrameAreWholeStepsOfTheSpeed) {
  const PaceCase cases[] = {
      {"normal", 1, true, {1, 1, 1}},
      {"double", 2, true, {2, 2, 2}},
      {"half banks a step every other frame", 0.5f, true, {0, 1, 0, 1}},
      {"one and a half", 1.5f, true, {1, 2, 1, 2}},
      {"stopped", 0, true, {0, 0}},
      {"outside a match the speed does not apply", 2, false, {1, 1}},
      {"above the top is the top", 10, true, {4, 4}},
      {"below zero is zero", -3, true, {0, 0}},
      {"not a number counts as normal", std::numeric_limits<float>::quiet_NaN(), true, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new pace for each row keeps a fraction banked by one case out of the next. At speed 1.5
    // the first frame gives 1 step and banks 0.5, the second has 2.0 and gives 2. At 0.5 the first
    // frame gives none and the second gives 1.
    GamePace pace;
    pace.SetSpeed(c.speed);
    std::vector<int> due;
    for (size_t i = 0; i < c.steps.size(); ++i) due.push_back(pace.StepsDue(c.running));
    EXPECT_EQ(due, c.steps);
  }
}

TEST(GamePace, HeldTakesNoStepAtAnySpeedAndLetGoPlaysOn) {
  GamePace pace;
  pace.SetSpeed(2);
  pace.SetHeld(true);
  EXPECT_EQ(pace.StepsDue(true), 0);
  // Holding wins even outside a match, where a frame would otherwise give one step.
  EXPECT_EQ(pace.StepsDue(false), 0);
  pace.SetHeld(false);
  // Two steps and no more: the held frames bank nothing that would have to be caught up.
  EXPECT_EQ(pace.StepsDue(true), 2);
}

TEST(GamePace, IsOnePerScene) {
  Scene a, b;
  GamePace::Of(a).SetSpeed(2);
  // Of must return the same pace on each call for a scene, or the speed set one line earlier would
  // be lost. The other scene keeps the default of 1.
  EXPECT_EQ(GamePace::Of(a).Speed(), 2.f);
  EXPECT_EQ(GamePace::Of(b).Speed(), 1.f);
}

TEST(SceneHeldFrame, MovesOnlyTheRealClocksAndTheMarkedComponents) {
  Scene scene;
  auto& plain = scene.CreateGameObject("plain").AddComponent<Counter>();
  auto& marked = scene.CreateGameObject("marked").AddComponent<Counter>(HOOK_ALL | HOOK_WHILE_HELD);
  scene.Step(DT);
  ASSERT_EQ(plain.updates, 1);
  scene.StepHeld(DT);
  scene.StepHeld(DT);
  // After one full and two held frames the plain component has 1 update and the marked one 3.
  EXPECT_EQ(plain.updates, 1);
  EXPECT_EQ(plain.lateUpdates, 1);
  EXPECT_EQ(marked.updates, 3);
  EXPECT_EQ(marked.lateUpdates, 3);
  EXPECT_NEAR(scene.time().time, DT, 1e-6f);
  // A held frame sets deltaTime to zero, so a marked component that scales its movement by it does
  // not move. The unscaled clocks go on to 0.3 while game time stays at 0.1.
  EXPECT_EQ(scene.time().deltaTime, 0.f);
  EXPECT_EQ(scene.time().frameCount, 1);
  EXPECT_NEAR(scene.time().unscaledTime, 3 * DT, 1e-6f);
  EXPECT_NEAR(scene.time().realtimeSinceStartup, 3 * DT, 1e-6);
  scene.Step(DT);
  EXPECT_EQ(plain.updates, 2);
  EXPECT_NEAR(scene.time().time, 2 * DT, 1e-6f);
  EXPECT_EQ(scene.time().frameCount, 2);
}

TEST(SceneHeldFrame, AnUnmarkedComponentWaitsForTheNextFullFrameToStart) {
  Scene scene;
  auto& plain = scene.CreateGameObject("plain").AddComponent<Counter>();
  auto& marked = scene.CreateGameObject("marked").AddComponent<Counter>(HOOK_ALL | HOOK_WHILE_HELD);
  scene.StepHeld(DT);
  // Start is put off, not skipped: the full step below runs it together with the first Update. The
  // marked component has started by then and is not started again.
  EXPECT_EQ(plain.starts, 0);
  EXPECT_EQ(marked.starts, 1);
  scene.Step(DT);
  EXPECT_EQ(plain.starts, 1);
  EXPECT_EQ(plain.updates, 1);
  EXPECT_EQ(marked.starts, 1);
}

TEST(SceneHeldFrame, RoutinesWaitAndOnlyUnscaledTweensMove) {
  Scene scene;
  auto& host = scene.CreateGameObject("host").AddComponent<Counter>(HOOK_ALL | HOOK_WHILE_HELD);
  std::vector<std::string> log;
  // The log is a parameter because the coroutine keeps its parameters in its own frame, whereas
  // captures would die with the temporary lambda. The host is marked for held frames, yet its
  // routines still wait.
  host.StartCoroutine([](std::vector<std::string>& out) -> Routine {
    co_await NextFrame();
    out.push_back("next frame");
    co_await WaitForSecondsRealtime(0.01f);
    out.push_back("real time");
  }(log));
  float scaled = 0, unscaled = 0;
  // With linear easing to 1 over one second, each value equals the time its tween has seen, so the
  // checks can compare it with elapsed time.
  scene.tweens().To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1.f).SetEase(Ease::Linear);
  scene.tweens()
      .To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 1.f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  for (int i = 0; i < 5; ++i) scene.StepHeld(DT);
  EXPECT_TRUE(log.empty()) << "no routine resumes in a held frame";
  EXPECT_EQ(scaled, 0.f);
  EXPECT_NEAR(unscaled, 5 * DT, 1e-5f);
  // The first full step can end the NextFrame wait, and the second is longer than the 0.01 second
  // wait. The scaled tween sees just these two steps and reaches 0.2.
  scene.Step(DT);
  scene.Step(DT);
  EXPECT_EQ(log, (std::vector<std::string>{"next frame", "real time"}));
  EXPECT_NEAR(scaled, DT * 2, 1e-5f);
}
