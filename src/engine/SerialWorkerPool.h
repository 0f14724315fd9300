#pragma once
// The single-threaded pool: everything runs on the caller's thread.
// Submit runs the task at once, before it returns, so the handle is already done at
// the next poll: a bot that polls every frame sees its result one frame later, the
// same as a fast threaded run, and a run repeats exactly. SubmitSliced does the same
// unless the pool slices across frames (a frame loop with no threads, the browser):
// then the pieces wait for RunSlices, which the loop calls with the time its frame
// has left, so a long task costs no frame more than that.
#include <deque>
#include <memory>

#include "engine/WorkerPool.h"

namespace engine {

class SerialWorkerPool final : public WorkerPool {
 public:
  SerialWorkerPool() = default;
  // Runs what is still queued to its end: every handle ends done.
  ~SerialWorkerPool() override;

  // ParallelFor makes a single call body(0, count).
  void ParallelFor(int count, int minBatch, const RangeBody& body) override;
  TaskHandle Submit(std::function<void()> task) override;
  TaskHandle SubmitSliced(SliceBody slice) override;
  // Oldest task first, one piece at a time. Waiting on the handle of a queued task runs
  // its remaining pieces there and then.
  bool RunSlices(const std::function<bool()>& hasTime) override;
  int WorkerCount() const override { return 0; }

  // Off (the default) a sliced task runs whole inside SubmitSliced. Turning it off runs
  // what is queued to its end.
  void SetSliceAcrossFrames(bool on);
  bool SlicesAcrossFrames() const { return _acrossFrames; }
  size_t QueuedTasks() const { return _queued.size(); }

 private:
  struct Queued;
  static void RunToEnd(Queued& task);
  // One piece; true once the task is done (finished, failed or already done).
  static bool RunPiece(Queued& task);
  void DropDone();

  std::deque<std::shared_ptr<Queued>> _queued;
  bool _acrossFrames = false;
};

}  // namespace engine
