#pragma once
// The speaker through SDL's audio: 32-bit float stereo at the engine's rate (SDL
// converts for the hardware); SDL's own thread calls the source. SDL's audio part,
// once started, stays up until the process ends: shutting it down waits for SDL's
// ALSA device scan (up to a tenth of a second, more while it scans), which would hold
// up every quit, and a game that quits has nothing left to play.
#include <SDL.h>

#include "engine/IAudioDevice.h"

namespace frontend {

class SdlAudioDevice : public engine::IAudioDevice {
 public:
  static constexpr int BUFFER_FRAMES = 1024;  // about 23 ms: low enough for a tap's click

  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Start(engine::IAudioSource& source, std::string& why) override;
  void Stop() override;

 private:
  static void Callback(void* source, Uint8* stream, int bytes);

  SDL_AudioDeviceID _device = 0;
  bool _subsystem = false;  // SDL's audio part started by this device
};

}  // namespace frontend
