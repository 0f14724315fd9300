/*
 * Tests coroutines that run on a component and are resumed by stepping the scene. A routine runs
 * up to its first wait as soon as it is started; after that each Step may carry it further. The
 * bodies write to a log, and the tests compare that log after a known number of steps to pin down
 * the frame in which something ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

class Host : public ComponentT<Host> {
 public:
  std::vector<std::string> log;
};

constexpr float DT = 0.1f;

// The tag is taken by value and so lives in the coroutine's own frame across the wait. The host is
// a reference and has to outlive the routine.
Routine WaitThenLog(Host& h, float seconds, std::string tag) {
  h.log.push_back(tag + ".begin");
  co_await WaitForSeconds(seconds);
  h.log.push_back(tag + ".end");
}

// The inner wait of 0.25 s ends in the third step at 0.3 s, and the outer routine goes on in that
// same step. NextFrame then holds its last entry back until the fourth.
Routine Outer(Host& h) {
  h.log.push_back("outer.begin");
  co_await WaitThenLog(h, 0.25f, "inner");
  h.log.push_back("outer.after");
  co_await NextFrame();
  h.log.push_back("outer.end");
}

}  // namespace

TEST(Routine, BeginsAtOnceAndWaitsScaledSeconds) {
  Scene scene;
  auto& h = scene.CreateGameObject("h").AddComponent<Host>();
  h.StartCoroutine(WaitThenLog(h, 0.3f, "a"));
  EXPECT_EQ(h.log, (std::vector<std::string>{"a.begin"}));
  scene.Step(DT);
  scene.Step(DT);
  EXPECT_EQ(h.log.size(), 1u);
  scene.Step(DT);  // t = 0.3
  EXPECT_EQ(h.log.back(), "a.end");
}

// At half speed a 0.1 s step adds 0.05 s of scaled time, so the scaled wait of 0.2 s takes four
// steps and the realtime one two.
TEST(Routine, TimeScaleStretchesScaledWaitsButNotRealtime) {
  Scene scene;
  scene.mutableTime().timeScale = 0.5f;
  auto& h = scene.CreateGameObject("h").AddComponent<Host>();
  h.StartCoroutine(WaitThenLog(h, 0.2f, "scaled"));
  // The host is passed as a parameter and not captured: the lambda object is gone after this
  // statement, while parameters are kept in the coroutine's frame.
  h.StartCoroutine([](Host& host) -> Routine {
    co_await WaitForSecondsRealtime(0.2f);
    host.log.push_back("real.end");
  }(h));
  scene.Step(DT);
  scene.Step(DT);
  EXPECT_EQ(h.log.back(), "real.end");
  scene.Step(DT);
  scene.Step(DT);
  EXPECT_EQ(h.log.back(), "scaled.end");
}

TEST(Routine, NestedRoutineRunsAtOnceAndParentContinuesWhenItEnds) {
  Scene scene;
  auto& h = scene.CreateGameObject("h").AddComponent<Host>();
  h.StartCoroutine(Outer(h));
  EXPECT_EQ(h.log, (std::vector<std::string>{"outer.begin", "inner.begin"}));
  for (int i = 0; i < 3; ++i) scene.Step(DT);  // t = 0.3
  EXPECT_EQ(h.log, (std::vector<std::string>{"outer.begin", "inner.begin", "inner.end", "outer.after"}));
  scene.Step(DT);
  EXPECT_EQ(h.log.back(), "outer.end");
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

// The condition is first checked in a step, not when the routine starts, so two steps give two
// checks. Once it holds, the following WaitWhile does not finish in that step.
TEST(Routine, WaitUntilAndWaitWhileCheckOncePerFrame) {
  Scene scene;
  auto& h = scene.CreateGameObject("h").AddComponent<Host>();
  bool flag = false;
  int checks = 0;
  h.StartCoroutine([](Host& host, bool& f, int& c) -> Routine {
    co_await WaitUntil([&] { ++c; return f; });
    host.log.push_back("until");
    co_await WaitWhile([&] { return f; });
    host.log.push_back("while");
  }(h, flag, checks));
  scene.Step(DT);
  scene.Step(DT);
  EXPECT_EQ(checks, 2);
  EXPECT_TRUE(h.log.empty());
  flag = true;
  scene.Step(DT);
  EXPECT_EQ(h.log, (std::vector<std::string>{"until"}));
  scene.Step(DT);
  EXPECT_EQ(h.log.size(), 1u);
  flag = false;
  scene.Step(DT);
  EXPECT_EQ(h.log.back(), "while");
}

// Covers three ways to end a routine early: its handle, disabling its owner and destroying its
// owner.
TEST(Routine, StopByHandleAndOwnerLifecycleEndRoutines) {
  Scene scene;
  auto& go = scene.CreateGameObject("h");
  auto& h = go.AddComponent<Host>();
  auto a = h.StartCoroutine(WaitThenLog(h, 0.1f, "a"));
  h.StartCoroutine(WaitThenLog(h, 0.1f, "b"));
  h.StopCoroutine(a);
  scene.Step(DT);
  EXPECT_EQ(h.log, (std::vector<std::string>{"a.begin", "b.begin", "b.end"}));

  h.StartCoroutine(WaitThenLog(h, 0.1f, "c"));
  h.SetEnabled(false);
  scene.Step(DT);
  EXPECT_EQ(h.log.back(), "c.begin") << "disabling the owner stops its routines";

  h.SetEnabled(true);
  std::vector<std::string> outside;  // the host is gone when we look
  // The first wait ends in the step that also destroys the owner, so d.end is written. The second
  // would end one step later and must not.
  h.StartCoroutine([](std::vector<std::string>& out) -> Routine {
    co_await WaitForSeconds(0.1f);
    out.push_back("d.end");
    co_await WaitForSeconds(0.1f);
    out.push_back("d.after");
  }(outside));
  scene.Destroy(go);
  scene.Step(DT);  // destroy happens at the end of this frame, after routines ran
  scene.Step(DT);
  EXPECT_EQ(outside, (std::vector<std::string>{"d.end"})) << "a destroyed owner's routine never resumes";
}

// Even with nothing to wait for, the routine gives up control once and resumes in the next step,
// not within StartCoroutine.
TEST(Routine, ZeroSecondWaitStillLastsAFrame) {
  Scene scene;
  auto& h = scene.CreateGameObject("h").AddComponent<Host>();
  h.StartCoroutine(WaitThenLog(h, 0.f, "z"));
  EXPECT_EQ(h.log.size(), 1u);
  scene.Step(DT);
  EXPECT_EQ(h.log.back(), "z.end");
}

TEST(Routine, ExceptionInBodyIsLoggedAndStopsOnlyThatRoutine) {
  Scene scene;
  auto& h = scene.CreateGameObject("h").AddComponent<Host>();
  h.StartCoroutine([]() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }());
  h.StartCoroutine(WaitThenLog(h, 0.2f, "ok"));
  // Capturing after the start is early enough, because the routine throws only after its
  // NextFrame, in the first step.
  LogCapture logs;
  scene.Step(DT);
  scene.Step(DT);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(h.log.back(), "ok.end");
}
