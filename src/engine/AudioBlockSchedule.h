#pragma once
// When to queue blocks of sound on a device that plays what it is handed at given times
// on its own clock (a browser's audio context): keeps the queue `lead` seconds ahead of
// the play position, each block starting where the last one ends. A caller that fell
// behind (a long frame, a hidden tab) finds the queue run dry: it starts afresh just
// ahead of the clock and the gap is counted.
#include <cstdint>
#include <vector>

namespace engine {

class AudioBlockSchedule {
 public:
  // How far ahead of the clock a fresh start puts its first block: room for the call
  // to reach the device before that time has passed.
  static constexpr double START_DELAY_SECONDS = 0.02;

  AudioBlockSchedule(int sampleRate, int blockFrames, double leadSeconds);

  // Start times (device seconds) of the blocks to queue now, in order; none for a
  // clock that is not a finite, non-negative time.
  std::vector<double> Due(double now);

  int BlockFrames() const { return _blockFrames; }
  // Times the queue had run dry when asked again (not counting the first start).
  int Gaps() const { return _gaps; }
  std::int64_t BlocksQueued() const { return _blocks; }

 private:
  double End() const;

  int _sampleRate;
  int _blockFrames;
  double _lead;
  bool _started = false;
  double _origin = 0;         // device time of the first block since the last fresh start
  std::int64_t _frames = 0;   // frames queued since then: exact times, no drift
  std::int64_t _blocks = 0;
  int _gaps = 0;
};

}  // namespace engine
