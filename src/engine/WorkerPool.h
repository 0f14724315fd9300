#pragma once
// Work that may leave the main thread goes through this interface, so the game runs
// the same on a single-threaded build (SerialWorkerPool) and on threads
// (ThreadWorkerPool in tarvo_engine_threads).
#include <functional>

#include "engine/TaskHandle.h"

namespace engine {

class WorkerPool {
 public:
  using RangeBody = std::function<void(int begin, int end)>;

  WorkerPool() = default;
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  virtual ~WorkerPool() = default;

  // Calls body on disjoint ranges [begin, end) that together cover [0, count) once,
  // each range at least minBatch long (except the last). Returns when every range is
  // done; the calling thread runs ranges too. An exception in body is logged and the
  // other ranges still run.
  virtual void ParallelFor(int count, int minBatch, const RangeBody& body) = 0;

  // Runs a one-off task; poll the handle. An exception in the task is logged and the
  // handle reports done and failed.
  virtual TaskHandle Submit(std::function<void()> task) = 0;

  // Background threads besides the caller's; 0 for the single-threaded pool.
  virtual int WorkerCount() const = 0;
};

}  // namespace engine
