/*
 * Runs queued closures on a fixed set of threads. Submit and ParallelFor both feed the one queue
 * through Enqueue; workers take items from the front and run them outside the queue lock, so an
 * item may enqueue more. ParallelFor also works on the calling thread and returns once its chunks
 * are done.
 */
#include "engine/threads/ThreadWorkerPool.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/Log.h"
#include "engine/threads/ParallelForJob.h"

namespace engine {

namespace {
constexpr int CHUNKS_PER_THREAD = 4;
}  // namespace

int ThreadWorkerPool::DefaultWorkerCount() {
  int hardware = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may answer 0 when it cannot tell, hence the floor of one worker; 8 gives
  // 7.
  return std::max(1, hardware - 1);
}

ThreadWorkerPool::ThreadWorkerPool(int workerCount) {
  int count = workerCount > 0 ? workerCount : DefaultWorkerCount();
  _workers.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) _workers.emplace_back([this] { WorkerLoop(); });
}

ThreadWorkerPool::~ThreadWorkerPool() {
  {
    std::lock_guard lock(_queueMutex);
    // Set under the mutex, so a worker about to sleep cannot miss the change.
    _stopping = true;
  }
  _queueChanged.notify_all();
  for (auto& worker : _workers) worker.join();
}

void ThreadWorkerPool::WorkerLoop() {
  for (;;) {
    std::function<void()> item;
    {
      std::unique_lock lock(_queueMutex);
      _queueChanged.wait(lock, [this] { return _stopping || !_queue.empty(); });
      // Drain before leaving: queued tasks still run during shutdown.
      if (_queue.empty()) return;
      item = std::move(_queue.front());
      _queue.pop_front();
    }
    item();
  }
}

void ThreadWorkerPool::Enqueue(std::function<void()> item) {
  {
    std::lock_guard lock(_queueMutex);
    _queue.push_back(std::move(item));
  }
  _queueChanged.notify_one();
}

TaskHandle ThreadWorkerPool::Submit(std::function<void()> task) {
  TaskHandle handle = TaskHandle::MakePending();
  Enqueue([this, handle, task = std::move(task)] {
    handle.RunAndFinish(task, [this](const std::string& message) { ReportError("task", message); });
  });
  return handle;
}

int ThreadWorkerPool::BatchSizeFor(int count, int minBatch) const {
  // The caller counts as a thread too. With 3 workers, 1000 items aim at 16 chunks of 63; a
  // minBatch of 100 wins over that and leaves 10 chunks.
  int chunks = (WorkerCount() + 1) * CHUNKS_PER_THREAD;
  int even = static_cast<int>((int64_t{count} + chunks - 1) / chunks);
  return std::max({1, minBatch, even});
}

void ThreadWorkerPool::ParallelFor(int count, int minBatch, const RangeBody& body) {
  if (count <= 0 || !body) return;
  auto job = std::make_shared<ParallelForJob>(
      count, BatchSizeFor(count, minBatch), body,
      [this](const std::string& message) { ReportError("ParallelFor range", message); });
  // The caller claims chunks itself, so a single chunk needs no helper. Each helper shares
  // ownership of the job, because it may start after this call has returned.
  int helpers = std::min(WorkerCount(), job->ChunkCount() - 1);
  for (int i = 0; i < helpers; ++i) Enqueue([job] { job->RunChunks(); });
  job->RunChunks();
  job->WaitAll();
}

void ThreadWorkerPool::ReportError(const std::string& what, const std::string& message) {
  // Several threads can fail at once; the mutex lets one report through at a time.
  std::lock_guard lock(_logMutex);
  Log::Error("ThreadWorkerPool", fmt::format("{0} failed: {1}", what, message));
}

}  // namespace engine
