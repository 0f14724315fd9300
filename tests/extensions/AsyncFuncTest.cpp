/*
 * Tests AsyncFunc and AsyncFuncT, which start, restart and stop a coroutine on an owning
 * component, by stepping a scene by hand. The fixture's Body logs a begin and an end around a 0.2
 * second wait, and each Step advances 0.1 seconds. The log therefore shows which runs began, which
 * finished and which were cut off in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "extensions/AsyncFunc.h"

using namespace engine;
using Quarnel::Extensions::AsyncFunc;
using Quarnel::Extensions::AsyncFuncT;

namespace {

class Host : public ComponentT<Host> {};

struct AsyncFuncTest : ::testing::Test {
  Scene scene;
  // Initialised from the members above it, so scene, go and host must stay in this order.
  GameObject& go = scene.CreateGameObject("host");
  Host& host = go.AddComponent<Host>();
  std::vector<std::string> log;
  int runs = 0;

  Routine Body() {
    int run = ++runs;
    log.push_back("begin" + std::to_string(run));
    // Two frames of 0.1 seconds get past this wait, so Step(1) leaves a body halfway and Step(2)
    // ends it.
    co_await WaitForSeconds(0.2f);
    log.push_back("end" + std::to_string(run));
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(0.1f);
  }
};

}  // namespace

TEST_F(AsyncFuncTest, StartRunsBodyAtOnceUntilItsFirstWait) {
  AsyncFunc f(host, [this] { return Body(); });
  EXPECT_FALSE(f.IsProcessing());
  f.Start();
  EXPECT_TRUE(f.IsProcessing());
  EXPECT_EQ(log, (std::vector<std::string>{"begin1"}));
  Step(2);
  EXPECT_EQ(log.back(), "end1");
  EXPECT_FALSE(f.IsProcessing());
}

TEST_F(AsyncFuncTest, StartTwiceInOneFrameLeavesOnlyTheSecondBody) {
  AsyncFunc f(host, [this] { return Body(); });
  f.Start();
  f.Start();
  Step(3);
  // The first body had already logged its begin inside Start. Restarting cancels only what follows
  // its wait, so no "end1" appears.
  EXPECT_EQ(log, (std::vector<std::string>{"begin1", "begin2", "end2"}));
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(AsyncFuncTest, StopRightAfterStartCancelsTheRest) {
  AsyncFunc f(host, [this] { return Body(); });
  f.Start();
  f.Stop();
  EXPECT_FALSE(f.IsProcessing());
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"begin1"}));
  f.Stop();  // harmless when idle
}

TEST_F(AsyncFuncTest, IsProcessingTurnsFalseBeforeFinished) {
  AsyncFunc f(host, [this] { return Body(); });
  bool processingInCallback = true;
  int finished = 0;
  f.SetFinished([&] {
    // Reads the state from inside the callback, so a callback may look at the wrapper and find it
    // idle.
    processingInCallback = f.IsProcessing();
    ++finished;
  });
  f.Start();
  Step(2);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(processingInCallback);
}

TEST_F(AsyncFuncTest, RestartDoesNotInvokeFinishedForTheCancelledBody) {
  AsyncFunc f(host, [this] { return Body(); });
  int finished = 0;
  f.SetFinished([&] { ++finished; });
  f.Start();
  Step(1);
  // Restarts with the first body halfway through its wait. Only the second body reaches its end,
  // hence one callback and not two.
  f.Start();
  Step(2);
  EXPECT_EQ(finished, 1);
}

TEST_F(AsyncFuncTest, OwnerDeactivationKeepsHandleUntilNextStop) {
  AsyncFunc f(host, [this] { return Body(); });
  f.Start();
  go.SetActive(false);
  Step(3);
  EXPECT_TRUE(f.IsProcessing()) << "the owner stopped the routine, not the wrapper";
  EXPECT_EQ(log.size(), 1u);
  // Clears the handle left over from the routine the owner stopped.
  f.Stop();
  EXPECT_FALSE(f.IsProcessing());
}

TEST_F(AsyncFuncTest, BodyThatNeverWaitsLeavesTheWrapperIdle) {
  AsyncFunc f(host, [this]() -> Routine {
    log.push_back("instant");
    co_return;
  });
  f.Start();
  EXPECT_EQ(log, (std::vector<std::string>{"instant"}));
  EXPECT_FALSE(f.IsProcessing());
}

TEST_F(AsyncFuncTest, TypedFuncPassesTheArgumentOfTheLatestStart) {
  // The word is taken by value, so the coroutine keeps its own copy across the wait after the
  // caller's temporary is gone.
  AsyncFuncT<std::string> f(host, [this](std::string word) -> Routine {
    co_await NextFrame();
    log.push_back(word);
  });
  f.Start("first");
  f.Start("second");
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}

TEST_F(AsyncFuncTest, StartAfterABodyEndedOnItsOwnKeepsTheNewHandle) {
  AsyncFunc f(host, [this] { return Body(); });
  f.Start();
  Step(2);
  ASSERT_FALSE(f.IsProcessing());
  f.Start();
  EXPECT_TRUE(f.IsProcessing());
  // Works only if the wrapper holds the second run's handle; a leftover of the first would let
  // "end2" be logged.
  f.Stop();
  Step(3);
  EXPECT_EQ(log.back(), "begin2") << "the second body was stopped through its handle";
}
