#pragma once
// A worker pool on std::thread: a fixed set of workers takes items from one queue
// guarded by a mutex. One-off tasks and ParallelFor helpers share the queue.
//
// Shutdown: the destructor lets the workers finish every item already queued
// (including tasks that queued tasks of their own), then joins them. Pending tasks
// are run, not dropped, so no handle is left waiting forever.
//
// An exception escaping a task or a ParallelFor range is logged as an error
// "[ThreadWorkerPool] ..." and the worker carries on. Log lines from workers are
// serialised by the pool, so a capturing log sink sees them one at a time.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/WorkerPool.h"

namespace engine {

class ThreadWorkerPool final : public WorkerPool {
 public:
  // workerCount <= 0 picks hardware threads - 1, at least 1.
  explicit ThreadWorkerPool(int workerCount = 0);
  ~ThreadWorkerPool() override;

  // Ranges are at least minBatch long; larger when that still gives every thread
  // about four ranges, which keeps the claim counter cold.
  void ParallelFor(int count, int minBatch, const RangeBody& body) override;
  TaskHandle Submit(std::function<void()> task) override;
  int WorkerCount() const override { return static_cast<int>(_workers.size()); }

  static int DefaultWorkerCount();

 private:
  void WorkerLoop();
  void Enqueue(std::function<void()> item);
  void ReportError(const std::string& what, const std::string& message);
  int BatchSizeFor(int count, int minBatch) const;

  std::vector<std::thread> _workers;
  std::deque<std::function<void()>> _queue;
  std::mutex _queueMutex;
  std::condition_variable _queueChanged;
  bool _stopping = false;
  std::mutex _logMutex;
};

}  // namespace engine
