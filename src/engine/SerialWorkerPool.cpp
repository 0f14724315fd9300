/*
 * Runs pool work on the calling thread. ParallelFor and Submit finish before they return; a sliced
 * task does the same or joins a queue that RunSlices works through from the front. RunPiece is the
 * step shared by the queue, a wait on a handle and the final drain, and it marks the handle done
 * when the task ends or throws.
 */
#include "engine/SerialWorkerPool.h"

#include "engine/GuardedCall.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr const char* SOURCE = "SerialWorkerPool";
}  // namespace

struct SerialWorkerPool::Queued {
  SliceBody slice;
  TaskHandle handle;
};

SerialWorkerPool::~SerialWorkerPool() { SetSliceAcrossFrames(false); }

void SerialWorkerPool::ParallelFor(int count, int /*minBatch*/, const RangeBody& body) {
  if (count <= 0 || !body) return;
  if (auto error = GuardedCall([&] { body(0, count); }))
    Log::Error(SOURCE, fmt::format("ParallelFor body failed: {0}", *error));
}

TaskHandle SerialWorkerPool::Submit(std::function<void()> task) {
  TaskHandle handle = TaskHandle::MakePending();
  handle.RunAndFinish(task, [](const std::string& message) {
    Log::Error(SOURCE, fmt::format("task failed: {0}", message));
  });
  return handle;
}

TaskHandle SerialWorkerPool::SubmitSliced(SliceBody slice) {
  auto task = std::make_shared<Queued>();
  task->slice = std::move(slice);
  if (!_acrossFrames) {
    task->handle = TaskHandle::MakePending();
    RunToEnd(*task);
    return task->handle;
  }
  // Only this thread can run the pieces, so a wait on the handle runs them itself.
  std::weak_ptr<Queued> weak = task;
  // The callback holds the task weakly because the task owns the handle, whose state owns the
  // callback; a shared pointer would close a cycle and keep all three alive.
  task->handle = TaskHandle::MakePending([weak] {
    if (auto queued = weak.lock()) RunToEnd(*queued);
  });
  _queued.push_back(task);
  return task->handle;
}

bool SerialWorkerPool::RunSlices(const std::function<bool()>& hasTime) {
  DropDone();
  bool first = true;
  // The first piece runs even with no time left, so a call with work queued makes progress; an
  // empty hasTime sets no limit.
  while (!_queued.empty() && (first || !hasTime || hasTime())) {
    first = false;
    // A copy: a piece may submit more work behind it.
    std::shared_ptr<Queued> task = _queued.front();
    if (RunPiece(*task)) DropDone();
  }
  return !_queued.empty();
}

void SerialWorkerPool::SetSliceAcrossFrames(bool on) {
  // Cleared before the drain, so work that a piece submits meanwhile runs at once instead of
  // joining the queue.
  _acrossFrames = on;
  if (on) return;
  while (!_queued.empty()) {
    std::shared_ptr<Queued> task = _queued.front();
    _queued.pop_front();
    RunToEnd(*task);
  }
}

void SerialWorkerPool::RunToEnd(Queued& task) {
  while (!RunPiece(task)) {
  }
}

bool SerialWorkerPool::RunPiece(Queued& task) {
  // A wait may have finished a task that still sits in the queue; its slice must not run again.
  if (task.handle.IsDone()) return true;
  bool finished = true;
  if (auto error = GuardedCall([&] { finished = !task.slice || task.slice(); })) {
    Log::Error(SOURCE, fmt::format("task failed: {0}", *error));
    task.handle.Finish(true);
    return true;
  }
  if (finished) task.handle.Finish(false);
  return finished;
}

void SerialWorkerPool::DropDone() {
  while (!_queued.empty() && _queued.front()->handle.IsDone()) _queued.pop_front();
}

}  // namespace engine
