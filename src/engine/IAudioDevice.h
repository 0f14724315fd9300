#pragma once
// The speaker: a device that pulls samples from a source on its own thread once
// started. Headless runs use NullAudioDevice, which has nothing to play on.
#include <string>

#include "engine/IAudioSource.h"

namespace engine {

class IAudioDevice {
 public:
  static constexpr int SAMPLE_RATE = 44100;

  virtual ~IAudioDevice() = default;
  // Starts pulling SAMPLE_RATE stereo frames from `source`, which must outlive Stop.
  // False when there is no device: `why` then says what went wrong.
  virtual bool Start(IAudioSource& source, std::string& why) = 0;
  // Stops pulling; once it returns, Render is not running and will not run again.
  virtual void Stop() = 0;
  // True for a device that is absent on purpose (headless): nothing to tell the player.
  virtual bool IsNull() const { return false; }
};

class NullAudioDevice : public IAudioDevice {
 public:
  bool Start(IAudioSource&, std::string& why) override {
    why = "headless: no speaker";
    return false;
  }
  void Stop() override {}
  bool IsNull() const override { return true; }
};

}  // namespace engine
