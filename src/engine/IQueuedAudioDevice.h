#pragma once
// A speaker without a thread of its own (a browser's audio context): the game hands it
// blocks of mixed frames to play at times on its clock, ahead of the play position.
#include <cstddef>
#include <string>

namespace engine {

class IQueuedAudioDevice {
 public:
  virtual ~IQueuedAudioDevice() = default;
  // Prepares to play stereo frames at `sampleRate`; false when there is no device
  // (`why` then says what went wrong).
  virtual bool Open(int sampleRate, std::string& why) = 0;
  // Seconds on the device's clock; negative while it does not play (a browser plays
  // only after the player's first touch, and may suspend it later).
  virtual double Clock() = 0;
  // Plays `frames` interleaved stereo frames from device time `when` on.
  virtual void Queue(const float* samples, std::size_t frames, double when) = 0;
};

}  // namespace engine
