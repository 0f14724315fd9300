/*
 * Carries the outcome of one task from the thread that runs it to those that poll or wait. Copies
 * of a handle share one state, whose status leaves Pending through Finish; IsDone and HasFailed
 * read it without the lock, while Wait sleeps on the condition variable until Finish wakes it.
 */
#include "engine/TaskHandle.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/GuardedCall.h"

namespace engine {

namespace {
enum class TaskStatus { Pending, Succeeded, Failed };
}  // namespace

struct TaskHandle::State {
  std::atomic<TaskStatus> status{TaskStatus::Pending};
  std::mutex mutex;
  std::condition_variable finished;
  std::function<void()> runOnWait;
};

TaskHandle TaskHandle::MakePending(std::function<void()> runOnWait) {
  auto state = std::make_shared<State>();
  state->runOnWait = std::move(runOnWait);
  return TaskHandle(std::move(state));
}

bool TaskHandle::IsDone() const {
  return _state && _state->status.load(std::memory_order_acquire) != TaskStatus::Pending;
}

bool TaskHandle::HasFailed() const {
  return _state && _state->status.load(std::memory_order_acquire) == TaskStatus::Failed;
}

void TaskHandle::Wait() const {
  if (!_state) return;
  // Called before the lock is taken: the callback may end in Finish, which locks the same mutex
  // and would deadlock.
  if (!IsDone() && _state->runOnWait) _state->runOnWait();
  std::unique_lock lock(_state->mutex);
  _state->finished.wait(lock, [this] { return IsDone(); });
}

void TaskHandle::RunAndFinish(const std::function<void()>& task, const ErrorReport& reportError) const {
  auto error = GuardedCall([&task] {
    if (task) task();
  });
  // Reported before Finish, so the report has been made by the time anyone sees the handle done.
  if (error && reportError) reportError(*error);
  Finish(error.has_value());
}

void TaskHandle::Finish(bool failed) const {
  if (!_state) return;
  {
    // Under the lock, so a waiter between its check and its sleep cannot miss it.
    std::lock_guard lock(_state->mutex);
    _state->status.store(failed ? TaskStatus::Failed : TaskStatus::Succeeded, std::memory_order_release);
  }
  _state->finished.notify_all();
}

}  // namespace engine
