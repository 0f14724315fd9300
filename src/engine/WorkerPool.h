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
  // One bounded piece of a longer task; returns true once the whole task is done.
  using SliceBody = std::function<bool()>;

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

  // A task in pieces: `slice` is called until it returns true. Pools with threads run
  // the pieces back to back on a worker; a pool without them may spread them over the
  // frames that call RunSlices. An exception in a piece ends the task, failed.
  virtual TaskHandle SubmitSliced(SliceBody slice) {
    return Submit([slice = std::move(slice)] {
      while (slice && !slice()) {
      }
    });
  }
  // Runs queued pieces on the caller's thread: at least one when any is queued, then
  // more while hasTime() holds (all of them for an empty hasTime). True while some
  // remain. Pools that run every piece themselves queue none.
  virtual bool RunSlices(const std::function<bool()>& /*hasTime*/) { return false; }

  // Background threads besides the caller's; 0 for the single-threaded pool.
  virtual int WorkerCount() const = 0;
};

}  // namespace engine
