#pragma once
// Runs tasks on real worker threads, but each one first waits until the test lets it
// go, so the test and not the worker's speed decides when a calculation ends.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/WorkerPool.h"
#include "engine/threads/ThreadWorkerPool.h"

namespace BotTesting {

class GatedWorkerPool : public engine::WorkerPool {
 public:
  explicit GatedWorkerPool(int workers) : _threads(workers) {}
  // Opens every gate still shut, so the threads can finish and be joined.
  ~GatedWorkerPool() override;

  void ParallelFor(int count, int minBatch, const RangeBody& body) override {
    _threads.ParallelFor(count, minBatch, body);
  }
  engine::TaskHandle Submit(std::function<void()> task) override;
  int WorkerCount() const override { return _threads.WorkerCount(); }

  // Tasks submitted and not yet let go.
  size_t Held() const { return _held.size(); }
  // Lets the oldest held task run and blocks until it has finished; returns the
  // thread it ran on.
  std::thread::id RunNextAndWait();

 private:
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::thread::id ranOn;  // written by the worker before the task ends
    void Open();
    void WaitOpen();
  };
  struct HeldTask {
    std::shared_ptr<Gate> gate;
    engine::TaskHandle handle;
  };

  std::deque<HeldTask> _held;
  engine::ThreadWorkerPool _threads;  // last: joined first, once every gate is open
};

}  // namespace BotTesting
