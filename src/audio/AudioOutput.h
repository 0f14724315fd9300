#pragma once
// The game's sound on a device, for the life of the process: the sounds are composed
// once, then mixed on the device's thread. Without a device nothing is composed and
// the game runs silently; a missing device (not the headless null one) is told once,
// in the log.
#include <memory>
#include <string>

#include "audio/ISoundPlayer.h"
#include "engine/IAudioDevice.h"

class Mixer;
class SoundBank;

class AudioOutput {
 public:
  static constexpr const char* SOURCE = "Audio";

  explicit AudioOutput(engine::IAudioDevice& device);
  // Stops the device before the mixer it pulls from goes.
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // The speaker, or null when the game runs silently.
  ISoundPlayer* Player();
  bool IsSilent() const { return !_mixer; }

 private:
  engine::IAudioDevice& _device;
  std::unique_ptr<SoundBank> _bank;
  std::unique_ptr<Mixer> _mixer;
};
