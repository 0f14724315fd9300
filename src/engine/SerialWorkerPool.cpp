#include "engine/SerialWorkerPool.h"

#include "engine/GuardedCall.h"
#include "engine/Log.h"

namespace engine {

void SerialWorkerPool::ParallelFor(int count, int /*minBatch*/, const RangeBody& body) {
  if (count <= 0 || !body) return;
  if (auto error = GuardedCall([&] { body(0, count); }))
    Log::Error("SerialWorkerPool", fmt::format("ParallelFor body failed: {0}", *error));
}

TaskHandle SerialWorkerPool::Submit(std::function<void()> task) {
  TaskHandle handle = TaskHandle::MakePending();
  handle.RunAndFinish(task, [](const std::string& message) {
    Log::Error("SerialWorkerPool", fmt::format("task failed: {0}", message));
  });
  return handle;
}

}  // namespace engine
