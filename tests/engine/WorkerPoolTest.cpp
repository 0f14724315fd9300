/*
 * Runs one shared set of tests over serial and threaded pools, then tests what is special to each
 * kind. The shared tests hand work over through ParallelFor, Submit or SubmitSliced and look at
 * plain or atomic variables once the call returns or the TaskHandle reports done, so they check
 * completion and memory visibility together. The serial tests drive queued pieces with RunSlices
 * or Wait and compare the order in a log. The threaded tests hold workers at a Gate to force busy
 * and shutting-down states that timing alone would rarely produce.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SerialWorkerPool.h"
#include "engine/threads/ThreadWorkerPool.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SerialWorkerPool;
using engine::TaskHandle;
using engine::ThreadWorkerPool;
using engine::WorkerPool;

namespace {

struct PoolKind {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
  // digits or underscores, as GoogleTest demands.
  std::string name;
  std::function<std::unique_ptr<WorkerPool>()> make;
};

std::vector<PoolKind> AllPools() {
  return {
      {"Serial", [] { return std::make_unique<SerialWorkerPool>(); }},
      {"SerialAcrossFrames",
       [] {
         // In this mode a sliced task stays queued after SubmitSliced, so shared tests must call
         // Wait before they look at its result.
         auto pool = std::make_unique<SerialWorkerPool>();
         pool->SetSliceAcrossFrames(true);
         return pool;
       }},
      {"OneWorker", [] { return std::make_unique<ThreadWorkerPool>(1); }},
      {"FourWorkers", [] { return std::make_unique<ThreadWorkerPool>(4); }},
      {"DefaultWorkers", [] { return std::make_unique<ThreadWorkerPool>(); }},
  };
}

class WorkerPoolTest : public ::testing::TestWithParam<PoolKind> {
 protected:
  // GoogleTest builds a new fixture for each test, so each one gets its own pool and no queued
  // work or mode leaks into the next.
  std::unique_ptr<WorkerPool> _pool = GetParam().make();
};

// Counts how often each index is visited and checks the ranges handed out.
struct Coverage {
  // Sizing the vector up front is required, since atomics can be neither copied nor moved. Each
  // counter starts at zero.
  explicit Coverage(int count) : hits(static_cast<size_t>(count)) {}
  std::vector<std::atomic<int>> hits;
  std::atomic<int> shortRanges{0};
  std::atomic<int> badRanges{0};

  void Record(int begin, int end, int count, int minBatch) {
    // A range below the minimum batch is accepted only if it ends at count, as the remainder. With
    // count 65 and minBatch 64, 0-64 and 64-65 both pass, but 0-1 followed by 1-65 counts one
    // short range.
    if (begin < 0 || end > count || begin >= end) ++badRanges;
    else if (end - begin < minBatch && end != count) ++shortRanges;
    // Clamping keeps a bad range from writing outside hits, so it shows up as a failed expectation
    // instead of a crash.
    for (int i = std::max(begin, 0); i < std::min(end, count); ++i) ++hits[static_cast<size_t>(i)];
  }
  // Catches both skipped indices (0 hits) and repeated ones (2 or more). Call it after ParallelFor
  // has returned, when no range is still recording.
  int IndicesNotHitOnce() const {
    int wrong = 0;
    for (const auto& h : hits) wrong += h.load() != 1;
    return wrong;
  }
};

TEST_P(WorkerPoolTest, ParallelForCoversEveryIndexExactlyOnce) {
  for (int count : {0, 1, 2, 7, 63, 64, 65, 1000, 12345}) {
    // Zero and negative batches must still cover everything, and a batch larger than count must
    // still give one range, such as 0-7 for count 7 and minBatch 64.
    for (int minBatch : {-3, 0, 1, 3, 64, 1000, 100000}) {
      Coverage coverage(count);
      _pool->ParallelFor(count, minBatch, [&](int begin, int end) { coverage.Record(begin, end, count, minBatch); });
      SCOPED_TRACE("count " + std::to_string(count) + " minBatch " + std::to_string(minBatch));
      EXPECT_EQ(coverage.IndicesNotHitOnce(), 0);
      EXPECT_EQ(coverage.badRanges.load(), 0);
      EXPECT_EQ(coverage.shortRanges.load(), 0);
    }
  }
}

TEST_P(WorkerPoolTest, ParallelForWritesAreVisibleWhenItReturns) {
  // Plain ints on purpose: ranges write separate elements, and the return of ParallelFor is the
  // only thing that makes those writes readable here.
  std::vector<int> values(50000, 0);
  _pool->ParallelFor(static_cast<int>(values.size()), 16, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) values[static_cast<size_t>(i)] = i * 2;
  });
  for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], static_cast<int>(i) * 2);
}

TEST_P(WorkerPoolTest, NestedParallelForCompletes) {
  std::atomic<int> total{0};
  // The inner calls come from inside running ranges, possibly while the workers are all in the
  // outer loop. A pool that waited for a free worker would hang here. The total is 8 outer indices
  // times 100.
  _pool->ParallelFor(8, 1, [&](int begin, int end) {
    for (int i = begin; i < end; ++i)
      _pool->ParallelFor(100, 10, [&](int b, int e) { total += e - b; });
  });
  EXPECT_EQ(total.load(), 800);
}

TEST_P(WorkerPoolTest, ThrowingRangeIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  std::atomic<int> visited{0};
  std::atomic<int> failedRangeEnd{0};
  _pool->ParallelFor(100, 1, [&](int begin, int end) {
    // Exactly one range starts at 0, whatever the split, so exactly one error is logged. Its end
    // is kept because the split differs by pool: if it was 0-25, the others must visit 75; if it
    // was 0-100, none is left.
    if (begin == 0) {
      failedRangeEnd = end;
      throw std::runtime_error("range boom");
    }
    visited += end - begin;
  });
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "range boom"));
  EXPECT_EQ(visited.load(), 100 - failedRangeEnd.load());
}

TEST_P(WorkerPoolTest, SubmittedTaskResultIsVisibleOncePolledDone) {
  int result = 0;  // plain int: the handle's completion must publish it
  TaskHandle handle = _pool->Submit([&result] { result = 42; });
  ASSERT_TRUE(handle.IsValid());
  while (!handle.IsDone()) std::this_thread::yield();
  EXPECT_EQ(result, 42);
  EXPECT_FALSE(handle.HasFailed());
}

TEST_P(WorkerPoolTest, ManyTasksPolledFromTheMainThread) {
  constexpr int TASKS = 200;
  std::vector<int> results(TASKS, 0);
  std::vector<TaskHandle> handles;
  for (int i = 0; i < TASKS; ++i)
    handles.push_back(_pool->Submit([&results, i] { results[static_cast<size_t>(i)] = i + 1; }));
  int done = 0;
  std::vector<bool> seen(TASKS, false);
  while (done < TASKS) {
    for (int i = 0; i < TASKS; ++i) {
      // Skipping handles already seen makes done count each task once. The result is checked right
      // at the first poll that says done, the earliest moment it has to be visible.
      if (seen[static_cast<size_t>(i)] || !handles[static_cast<size_t>(i)].IsDone()) continue;
      seen[static_cast<size_t>(i)] = true;
      ++done;
      EXPECT_EQ(results[static_cast<size_t>(i)], i + 1);
    }
  }
}

TEST_P(WorkerPoolTest, ThrowingTaskIsLoggedReportedAndThePoolKeepsWorking) {
  LogCapture log;
  TaskHandle failing = _pool->Submit([] { throw std::runtime_error("task boom"); });
  // Wait returns normally for a failed task. The exception stays in the pool and is told through
  // HasFailed and the log.
  failing.Wait();
  EXPECT_TRUE(failing.IsDone());
  EXPECT_TRUE(failing.HasFailed());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "task boom"));

  TaskHandle next = _pool->Submit([] {});
  next.Wait();
  EXPECT_TRUE(next.IsDone());
  EXPECT_FALSE(next.HasFailed());
}

TEST_P(WorkerPoolTest, HandleOutlivesThePool) {
  TaskHandle handle = _pool->Submit([] {});
  // Destroys the pool before the first poll, so the handle's state must not live inside the pool,
  // and the pool must finish the task before it is gone.
  _pool.reset();
  EXPECT_TRUE(handle.IsDone());
}

TEST_P(WorkerPoolTest, SlicedTaskRunsItsPiecesInOrderUntilOneSaysDone) {
  std::vector<int> pieces;  // plain: the handle's completion must publish it
  TaskHandle handle = _pool->SubmitSliced([&pieces] {
    // The size before the push is the piece number, so pieces 0 to 4 are stored and the fifth
    // call, seeing size 5, ends the task.
    pieces.push_back(static_cast<int>(pieces.size()));
    return pieces.size() == 5;
  });
  handle.Wait();  // the pool without threads runs the queued pieces here
  ASSERT_TRUE(handle.IsDone());
  EXPECT_FALSE(handle.HasFailed());
  EXPECT_EQ(pieces, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(_pool->RunSlices(nullptr));
  EXPECT_EQ(pieces.size(), 5u) << "no piece after the last";
}

TEST_P(WorkerPoolTest, AThrowingPieceEndsTheSlicedTaskFailed) {
  LogCapture log;
  int pieces = 0;
  TaskHandle handle = _pool->SubmitSliced([&pieces] {
    // The body never returns true, so only the exception at the third piece can end the task. A
    // fourth call would show in the count.
    if (++pieces == 3) throw std::runtime_error("piece boom");
    return false;
  });
  handle.Wait();
  EXPECT_TRUE(handle.HasFailed());
  EXPECT_EQ(pieces, 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "piece boom"));
  TaskHandle next = _pool->SubmitSliced([] { return true; });
  next.Wait();
  EXPECT_FALSE(next.HasFailed());
}

INSTANTIATE_TEST_SUITE_P(AllPools, WorkerPoolTest, ::testing::ValuesIn(AllPools()),
                         [](const auto& info) { return info.param.name; });

TEST(TaskHandleTest, EmptyHandleIsNotATask) {
  // A default-made handle answers false to IsDone, so a loop polling it until done would never
  // end. Check IsValid first.
  TaskHandle none;
  EXPECT_FALSE(none.IsValid());
  EXPECT_FALSE(none.IsDone());
  EXPECT_FALSE(none.HasFailed());
  none.Wait();  // returns at once
}

TEST(SerialWorkerPoolTest, SubmitRunsAtOnceSoTheFirstPollSeesDone) {
  SerialWorkerPool pool;
  bool ran = false;
  TaskHandle handle = pool.Submit([&ran] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(pool.WorkerCount(), 0);
}

TEST(SerialWorkerPoolTest, ParallelForRunsOnTheCallersThread) {
  SerialWorkerPool pool;
  std::thread::id caller = std::this_thread::get_id();
  bool sameThread = false;
  pool.ParallelFor(10, 1, [&](int, int) { sameThread = std::this_thread::get_id() == caller; });
  EXPECT_TRUE(sameThread);
}

// A sliced task that notes each piece as "<name><piece>" and is done after `count`.
SerialWorkerPool::SliceBody Pieces(std::vector<std::string>& log, const std::string& name, int count) {
  // The count sits on the heap because it must outlive this call, and copies of the lambda share
  // it. The log is held by reference and must outlive the task.
  auto done = std::make_shared<int>(0);
  return [&log, name, count, done] {
    log.push_back(name + std::to_string(++*done));
    return *done == count;
  };
}

TEST(SerialWorkerPoolTest, ASlicedTaskRunsWholeAtSubmitUnlessSlicingAcrossFrames) {
  SerialWorkerPool pool;
  std::vector<std::string> log;
  TaskHandle handle = pool.SubmitSliced(Pieces(log, "a", 3));
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "a3"}));
  EXPECT_EQ(pool.QueuedTasks(), 0u);
}

TEST(SerialWorkerPoolTest, AcrossFramesEachCallRunsOnePieceWithNoTimeLeftOldestFirst) {
  SerialWorkerPool pool;
  pool.SetSliceAcrossFrames(true);
  std::vector<std::string> log;
  TaskHandle a = pool.SubmitSliced(Pieces(log, "a", 2));
  TaskHandle b = pool.SubmitSliced(Pieces(log, "b", 2));
  EXPECT_TRUE(log.empty()) << "nothing runs at submit";
  // Even with no time left, a call runs one piece, so queued work always moves on. The result
  // tells whether anything is still queued: a1, a2 and b1 give true, b2 gives false.
  auto noTime = [] { return false; };
  EXPECT_TRUE(pool.RunSlices(noTime));
  EXPECT_TRUE(pool.RunSlices(noTime));
  EXPECT_TRUE(a.IsDone());
  EXPECT_FALSE(b.IsDone());
  EXPECT_TRUE(pool.RunSlices(noTime));
  EXPECT_FALSE(pool.RunSlices(noTime)) << "the last piece leaves nothing queued";
  EXPECT_TRUE(b.IsDone());
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
  EXPECT_FALSE(pool.RunSlices(noTime));
  EXPECT_EQ(log.size(), 4u);
}

TEST(SerialWorkerPoolTest, AcrossFramesPiecesRunWhileTheFrameHasTime) {
  SerialWorkerPool pool;
  pool.SetSliceAcrossFrames(true);
  std::vector<std::string> log;
  TaskHandle a = pool.SubmitSliced(Pieces(log, "a", 10));
  int asked = 0;
  // The first piece runs without asking. The question then comes before each further piece: three
  // yes answers and a no on the fourth make four pieces.
  pool.RunSlices([&asked] { return ++asked <= 3; });  // time for three more after the first
  EXPECT_EQ(log.size(), 4u);
  pool.RunSlices([] { return true; });
  EXPECT_TRUE(a.IsDone());
  EXPECT_EQ(log.size(), 10u);
}

TEST(SerialWorkerPoolTest, WaitingOnAQueuedTaskRunsItsRestThere) {
  SerialWorkerPool pool;
  pool.SetSliceAcrossFrames(true);
  std::vector<std::string> log;
  TaskHandle a = pool.SubmitSliced(Pieces(log, "a", 2));
  TaskHandle b = pool.SubmitSliced(Pieces(log, "b", 3));
  pool.RunSlices([] { return false; });
  // Runs only b's pieces, jumping ahead of the older a, which keeps its place with one piece done.
  b.Wait();  // no hang: the waiting thread is the one that runs the pieces
  EXPECT_TRUE(b.IsDone());
  EXPECT_FALSE(a.IsDone());
  pool.RunSlices(nullptr);  // no time limit: everything left
  EXPECT_TRUE(a.IsDone());
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2", "b3", "a2"}));
  EXPECT_EQ(pool.QueuedTasks(), 0u);
}

TEST(SerialWorkerPoolTest, WhatIsQueuedRunsToItsEndWhenSlicingStopsOrThePoolGoes) {
  // Declared outside the block because the pool's destructor still runs pieces that write to it.
  std::vector<std::string> log;
  TaskHandle a, b;
  {
    SerialWorkerPool pool;
    pool.SetSliceAcrossFrames(true);
    a = pool.SubmitSliced(Pieces(log, "a", 2));
    // Switching the mode off drains the queue at once, so a is done before any RunSlices or Wait.
    pool.SetSliceAcrossFrames(false);
    EXPECT_TRUE(a.IsDone());
    pool.SetSliceAcrossFrames(true);
    b = pool.SubmitSliced(Pieces(log, "b", 2));
  }
  EXPECT_TRUE(b.IsDone());
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
}

// Holds workers inside tasks until opened.
class Gate {
 public:
  void Open() { _open.store(true); }
  void WaitOpen() const {
    while (!_open.load()) std::this_thread::sleep_for(std::chrono::microseconds(50));
  }

 private:
  std::atomic<bool> _open{false};
};

TEST(ThreadWorkerPoolTest, WorkerCountDefaultsToHardwareMinusOneAtLeastOne) {
  EXPECT_EQ(ThreadWorkerPool(3).WorkerCount(), 3);
  EXPECT_EQ(ThreadWorkerPool().WorkerCount(), ThreadWorkerPool::DefaultWorkerCount());
  EXPECT_GE(ThreadWorkerPool::DefaultWorkerCount(), 1);
  // A negative count is treated as no count given.
  EXPECT_EQ(ThreadWorkerPool(-2).WorkerCount(), ThreadWorkerPool::DefaultWorkerCount());
}

TEST(ThreadWorkerPoolTest, ParallelForFinishesWhileEveryWorkerIsBusy) {
  ThreadWorkerPool pool(2);
  Gate gate;
  // Both workers are now stuck, so the calling thread must be able to run all 1000 indices itself.
  // If ParallelFor needed a worker, the gate would never open.
  TaskHandle a = pool.Submit([&gate] { gate.WaitOpen(); });
  TaskHandle b = pool.Submit([&gate] { gate.WaitOpen(); });
  std::atomic<int> visited{0};
  pool.ParallelFor(1000, 1, [&](int begin, int end) { visited += end - begin; });
  EXPECT_EQ(visited.load(), 1000);
  gate.Open();
  // The gate is declared after the pool and so destroyed before it. Both tasks must have left
  // WaitOpen by then.
  a.Wait();
  b.Wait();
}

TEST(ThreadWorkerPoolTest, DestructorRunsTasksStillQueued) {
  constexpr int TASKS = 50;
  std::atomic<int> ran{0};
  std::atomic<bool> innerRan{false};
  std::vector<TaskHandle> handles;
  Gate gate;
  std::thread opener;
  {
    // With a single worker held at the gate, the tasks submitted below are still waiting when the
    // block ends.
    ThreadWorkerPool pool(1);
    ThreadWorkerPool* self = &pool;
    handles.push_back(pool.Submit([&gate] { gate.WaitOpen(); }));
    for (int i = 0; i < TASKS; ++i) handles.push_back(pool.Submit([&ran] { ++ran; }));
    // A queued task that queues another while the pool is shutting down.
    handles.push_back(pool.Submit([self, &innerRan] { self->Submit([&innerRan] { innerRan = true; }); }));
    // Opening has to happen on another thread, since this one is blocked in the pool's destructor.
    // The delay gives that destructor time to start first.
    opener = std::thread([&gate] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      gate.Open();
    });
  }  // the destructor starts while the worker is still held by the gate
  // A std::thread destroyed while still joinable ends the program.
  opener.join();
  EXPECT_EQ(ran.load(), TASKS);
  EXPECT_TRUE(innerRan.load());
  for (const auto& handle : handles) EXPECT_TRUE(handle.IsDone());
}

TEST(ThreadWorkerPoolTest, TasksRunOffTheCallersThread) {
  ThreadWorkerPool pool(2);
  std::thread::id caller = std::this_thread::get_id();
  std::thread::id runner;
  TaskHandle handle = pool.Submit([&runner] { runner = std::this_thread::get_id(); });
  handle.Wait();
  EXPECT_NE(runner, caller);
}

}  // namespace
