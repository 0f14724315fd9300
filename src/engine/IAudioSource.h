#pragma once
// What an audio device pulls from: interleaved stereo float frames. Render is called
// on the device's own thread, so an implementation hands data over to it safely.
#include <cstddef>

namespace engine {

class IAudioSource {
 public:
  static constexpr int CHANNELS = 2;

  virtual ~IAudioSource() = default;
  // Fills `frames` frames (CHANNELS floats each) of `out`, every sample within [-1, 1].
  virtual void Render(float* out, std::size_t frames) = 0;
};

}  // namespace engine
