#pragma once
// One ParallelFor call shared by the caller and the workers that help it. Chunks are
// claimed through an atomic counter, so whoever comes first runs the next one; the
// caller claims too, which keeps a ParallelFor moving while every worker is busy with
// long tasks, and makes a nested ParallelFor safe.
//
// A helper may reach the job after the caller has returned: it then finds no chunk
// left and never touches the body, which lives on the caller's stack.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class ParallelForJob {
 public:
  using RangeBody = std::function<void(int begin, int end)>;
  using ErrorReport = std::function<void(const std::string& message)>;

  ParallelForJob(int count, int batchSize, const RangeBody& body, ErrorReport reportError);

  int ChunkCount() const { return _chunkCount; }
  // Runs chunks until none is left to claim.
  void RunChunks();
  // Blocks until every chunk has finished, whoever ran it.
  void WaitAll();

 private:
  void RunChunk(int chunk);
  void MarkChunkDone();

  const int _count;
  const int _batchSize;
  const int _chunkCount;
  const RangeBody* _body;
  ErrorReport _reportError;
  std::atomic<int> _nextChunk{0};
  std::atomic<int> _doneChunks{0};
  std::mutex _mutex;
  std::condition_variable _allDone;
};

}  // namespace engine
