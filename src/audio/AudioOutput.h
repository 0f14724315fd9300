#pragma once
// The game's sound on a device, for the life of the process. Opening the device and
// composing the sounds take longer than a frame, so both run on a thread of their own
// and the first frame never waits for them; the mixer is silent until they are done,
// then mixes on the device's thread. Without a device nothing is composed and the game
// runs silently; a missing device (not the headless null one) is told once, in the log.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "audio/ISoundPlayer.h"
#include "engine/IAudioDevice.h"

class Mixer;
class SoundBank;

class AudioOutput {
 public:
  static constexpr const char* SOURCE = "Audio";
  // The one line a game without sound writes.
  static void ReportNoDevice(std::string why);

  explicit AudioOutput(engine::IAudioDevice& device);
  // Stops the composer (a game that quits at once does not wait for its music), then
  // the device before the mixer it pulls from goes.
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Where the game plays its sounds: null for the headless null device; otherwise the
  // mixer, which drops what it is given until the device runs and the sounds exist.
  ISoundPlayer* Player();
  // Blocks until the device is open (or known missing) and the sounds are composed;
  // for tests and tools, the game never waits.
  void WaitUntilStarted();
  // After WaitUntilStarted: true when nothing will be heard.
  bool IsSilent() const { return !_heard.load(); }

 private:
  void Start();

  engine::IAudioDevice& _device;
  std::unique_ptr<Mixer> _mixer;
  std::unique_ptr<SoundBank> _bank;  // the starter's alone until it is joined
  std::atomic<bool> _quitting{false};
  std::atomic<bool> _heard{false};
  bool _deviceStarted = false;  // the starter's alone until it is joined
  std::thread _starter;
};
