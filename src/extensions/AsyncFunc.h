#pragma once
// One restartable frame routine of a component, started, restarted and stopped
// through a single handle object.
#include <functional>
#include <utility>

#include "engine/Component.h"

namespace Quarnel::Extensions {

class AsyncFuncBase {
 public:
  virtual ~AsyncFuncBase();
  AsyncFuncBase(const AsyncFuncBase&) = delete;
  AsyncFuncBase& operator=(const AsyncFuncBase&) = delete;

  const engine::Ref<engine::Component>& Owner() const { return _owner; }
  engine::RoutineHandle Handle() const { return _handle; }
  bool IsProcessing() const { return static_cast<bool>(_handle); }
  void Stop();

 protected:
  explicit AsyncFuncBase(engine::Component& owner) : _owner(&owner) {}
  void Run(engine::Routine wrapper);
  // End of the wrapper: the handle goes before the callback runs.
  void Complete();

  engine::Ref<engine::Component> _owner;
  engine::RoutineHandle _handle;
  std::function<void()> _finished;
  uint64_t _runId = 0;  // which Start the running wrapper belongs to
  bool _completedRun = false;
};

class AsyncFunc : public AsyncFuncBase {
 public:
  using Body = std::function<engine::Routine()>;
  AsyncFunc(engine::Component& owner, Body routine) : AsyncFuncBase(owner), _routine(std::move(routine)) {}
  const Body& Routine() const { return _routine; }
  void Start();
  // Nothing in the game attaches one; tests do.
  void SetFinished(std::function<void()> finished) { _finished = std::move(finished); }

 private:
  engine::Routine Process(uint64_t runId);
  Body _routine;
};

template <typename T>
class AsyncFuncT : public AsyncFuncBase {
 public:
  using Body = std::function<engine::Routine(T)>;
  AsyncFuncT(engine::Component& owner, Body routine) : AsyncFuncBase(owner), _routine(std::move(routine)) {}
  const Body& Routine() const { return _routine; }
  void Start(T arg) {
    Stop();
    Run(Process(++_runId, std::move(arg)));
  }
  void SetFinished(std::function<void()> finished) { _finished = std::move(finished); }

 private:
  engine::Routine Process(uint64_t runId, T arg) {
    co_await _routine(std::move(arg));
    if (runId == _runId) Complete();
  }
  Body _routine;
};

}  // namespace Quarnel::Extensions
