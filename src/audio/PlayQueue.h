#pragma once
// Effects to start, handed from the main thread (the only producer) to the audio
// thread (the only consumer) without a lock: a fixed ring with two atomic counters.
#include <array>
#include <atomic>
#include <cstddef>

#include "audio/SoundEffect.h"

class PlayQueue {
 public:
  static constexpr std::size_t CAPACITY = 64;

  // Producer side. False when the ring is full: the effect is dropped.
  bool Push(SoundEffect effect);
  // Consumer side. False when there is nothing to take.
  bool Pop(SoundEffect& effect);

 private:
  std::array<SoundEffect, CAPACITY> _items{};
  std::atomic<std::size_t> _head{0};  // the next to take; only the consumer writes it
  std::atomic<std::size_t> _tail{0};  // the next free place; only the producer writes it
};
