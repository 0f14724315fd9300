#pragma once
// The caller's view of a one-off task on a worker pool. Polling is a lock-free atomic
// read, so the main thread can ask every frame while a worker finishes the task; the
// state is shared, so a handle stays valid after the pool or the task is gone.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class TaskHandle {
 public:
  // An empty handle stands for "no task": not valid, never done, Wait returns at once.
  TaskHandle() = default;

  bool IsValid() const { return static_cast<bool>(_state); }
  // True once the task has run to its end, normally or by an exception.
  bool IsDone() const;
  // True when the task ended by an exception (it was logged).
  bool HasFailed() const;
  // Blocks until done. Never call it from inside a task of the same pool: with every
  // worker waiting, nobody is left to run the task.
  void Wait() const;

  // For pool implementations: a handle for a task not yet run. `runOnWait`, when
  // given, is called by Wait on the waiting thread before it blocks: for a task only
  // that thread can run.
  static TaskHandle MakePending(std::function<void()> runOnWait = {});
  // For pool implementations: runs the task, hands an escaping exception's message to
  // reportError, then marks the handle done. Everything the task wrote is visible to
  // whoever sees IsDone() return true.
  using ErrorReport = std::function<void(const std::string& message)>;
  void RunAndFinish(const std::function<void()>& task, const ErrorReport& reportError) const;
  // For pool implementations that run a task themselves: marks it done.
  void Finish(bool failed) const;

 private:
  struct State;
  explicit TaskHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}

  std::shared_ptr<State> _state;
};

}  // namespace engine
