/*
 * Splits a count into chunks and tracks claimed and finished ones separately: RunChunks can return
 * while other threads still work on theirs, so the caller needs WaitAll after it.
 */
#include "engine/threads/ParallelForJob.h"

#include <algorithm>
#include <cstdint>

#include "engine/GuardedCall.h"

namespace engine {

// The division rounds up: 10 items in batches of 4 give 3 chunks, the last covering 8 to 10.
// batchSize must be at least 1.
ParallelForJob::ParallelForJob(int count, int batchSize, const RangeBody& body, ErrorReport reportError)
    : _count(count),
      _batchSize(batchSize),
      _chunkCount(static_cast<int>((int64_t{count} + batchSize - 1) / batchSize)),
      _body(&body),
      _reportError(std::move(reportError)) {}

void ParallelForJob::RunChunks() {
  for (;;) {
    int chunk = _nextChunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= _chunkCount) return;
    RunChunk(chunk);
  }
}

void ParallelForJob::RunChunk(int chunk) {
  int64_t first = int64_t{chunk} * _batchSize;
  int begin = static_cast<int>(first);
  int end = static_cast<int>(std::min<int64_t>(_count, first + _batchSize));
  auto error = GuardedCall([&] { (*_body)(begin, end); });
  if (error && _reportError) _reportError(*error);
  MarkChunkDone();
}

void ParallelForJob::MarkChunkDone() {
  // acq_rel: the chunk's writes travel to the caller with the last increment.
  if (_doneChunks.fetch_add(1, std::memory_order_acq_rel) + 1 != _chunkCount) return;
  {
    // Without this empty lock, the notify could fall between a waiter's test of the count and its
    // sleep, and be lost.
    std::lock_guard lock(_mutex);
  }
  _allDone.notify_all();
}

void ParallelForJob::WaitAll() {
  std::unique_lock lock(_mutex);
  _allDone.wait(lock, [this] { return _doneChunks.load(std::memory_order_acquire) == _chunkCount; });
}

}  // namespace engine
