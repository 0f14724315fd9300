#pragma once
// The single-threaded pool: everything runs on the caller's thread.
// Submit runs the task at once, before it returns, so the handle is already done at
// the next poll: a bot that polls every frame sees its result one frame later, the
// same as a fast threaded run, and a run repeats exactly.
#include "engine/WorkerPool.h"

namespace engine {

class SerialWorkerPool final : public WorkerPool {
 public:
  // ParallelFor makes a single call body(0, count).
  void ParallelFor(int count, int minBatch, const RangeBody& body) override;
  TaskHandle Submit(std::function<void()> task) override;
  int WorkerCount() const override { return 0; }
};

}  // namespace engine
