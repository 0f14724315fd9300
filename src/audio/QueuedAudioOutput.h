#pragma once
// The game's sound on a speaker without threads (the browser build): once a frame, Pump
// mixes the next blocks and hands them to the device ahead of its play position. The
// sounds are composed the first time the device plays (a browser's, after the player's
// first touch), so a game nobody hears never pays for them; until then the mixer drops
// what it is given. A missing device is told once, in the log, and the game runs silently.
#include <memory>
#include <vector>

#include "audio/ISoundPlayer.h"
#include "engine/AudioBlockSchedule.h"
#include "engine/IQueuedAudioDevice.h"

class Mixer;
class SoundBank;

class QueuedAudioOutput {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int BLOCK_FRAMES = 1024;  // about 23 ms
  // Covers a slow frame or two (the software-rendered build's worst are 50-70 ms) while
  // keeping a tap's click soon after the tap.
  static constexpr double LEAD_SECONDS = 0.1;

  explicit QueuedAudioOutput(engine::IQueuedAudioDevice& device);
  ~QueuedAudioOutput();
  QueuedAudioOutput(const QueuedAudioOutput&) = delete;
  QueuedAudioOutput& operator=(const QueuedAudioOutput&) = delete;

  // Where the game plays its sounds: the mixer, heard or not.
  ISoundPlayer* Player();
  void Pump();

  bool IsOpen() const { return _open; }
  bool IsComposed() const { return _bank != nullptr; }
  const engine::AudioBlockSchedule& Schedule() const { return _schedule; }

 private:
  engine::IQueuedAudioDevice& _device;
  std::unique_ptr<Mixer> _mixer;
  std::unique_ptr<SoundBank> _bank;
  engine::AudioBlockSchedule _schedule;
  std::vector<float> _block;
  bool _open = false;
};
