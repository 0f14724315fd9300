/*
 * Passes effects through a ring whose counters keep growing; their remainder by CAPACITY picks the
 * place.
 */
#include "audio/PlayQueue.h"

bool PlayQueue::Push(SoundEffect effect) {
  std::size_t tail = _tail.load(std::memory_order_relaxed);
  // With head 3 and tail 67 the ring is full, though both point at place 3.
  if (tail - _head.load(std::memory_order_acquire) == CAPACITY) return false;
  _items[tail % CAPACITY] = effect;
  _tail.store(tail + 1, std::memory_order_release);  // publishes the item
  return true;
}

bool PlayQueue::Pop(SoundEffect& effect) {
  std::size_t head = _head.load(std::memory_order_relaxed);
  if (head == _tail.load(std::memory_order_acquire)) return false;
  effect = _items[head % CAPACITY];
  _head.store(head + 1, std::memory_order_release);  // gives the place back
  return true;
}
