/*
 * Wraps each submitted task with a gate of its own, at which the real thread blocks until the test
 * opens it, oldest task first.
 */
#include "GatedWorkerPool.h"

namespace BotTesting {

void GatedWorkerPool::Gate::Open() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    open = true;
  }
  opened.notify_all();
}

void GatedWorkerPool::Gate::WaitOpen() {
  std::unique_lock<std::mutex> lock(mutex);
  opened.wait(lock, [this] { return open; });
}

GatedWorkerPool::~GatedWorkerPool() {
  for (auto& held : _held) held.gate->Open();
}

engine::TaskHandle GatedWorkerPool::Submit(std::function<void()> task) {
  auto gate = std::make_shared<Gate>();
  engine::TaskHandle handle = _threads.Submit([gate, task = std::move(task)] {
    gate->WaitOpen();
    gate->ranOn = std::this_thread::get_id();
    task();
  });
  _held.push_back({gate, handle});
  return handle;
}

std::thread::id GatedWorkerPool::RunNextAndWait() {
  if (_held.empty()) return {};
  HeldTask next = _held.front();
  _held.pop_front();
  next.gate->Open();
  // The gate must be open before this wait, or it would not return. Once the task has ended, ranOn
  // is set.
  next.handle.Wait();
  return next.gate->ranOn;
}

}  // namespace BotTesting
