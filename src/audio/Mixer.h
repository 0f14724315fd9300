#pragma once
// Mixes the effects being played and the music loop into the device's stereo frames.
// The main thread starts effects and sets volumes (ISoundPlayer); the audio thread
// renders. They share only the play queue and atomics; the bank is read-only once
// attached.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/ISoundPlayer.h"
#include "audio/PlayQueue.h"
#include "audio/SoundBank.h"
#include "engine/IAudioSource.h"

class Mixer : public engine::IAudioSource, public ISoundPlayer {
 public:
  static constexpr std::size_t VOICES = 16;
  // A volume change glides over this long, so switching makes no click.
  static constexpr float RAMP_SECONDS = 0.02f;

  // Silent until the volumes are set; the bank must outlive the mixer.
  explicit Mixer(const SoundBank& bank);
  // Silent, dropping what is played, until a bank is attached: the sounds can be
  // composed on another thread while the game starts.
  explicit Mixer(int sampleRate);
  // Any thread, once; the bank must outlive the mixer.
  void Attach(const SoundBank& bank);

  // Main thread.
  bool Play(SoundEffect effect) override;
  void SetSoundVolume(float volume) override;
  void SetMusicVolume(float volume) override;

  // Audio thread.
  void Render(float* out, std::size_t frames) override;

  // Effects the audio thread has started so far (any thread may ask).
  std::uint64_t Started() const { return _started.load(std::memory_order_acquire); }

 private:
  struct Voice {
    const std::vector<float>* Clip = nullptr;
    std::size_t Position = 0;
  };

  void StartQueued(const SoundBank& bank);
  void StartVoice(const std::vector<float>& clip);
  float NextEffects();
  float NextMusic(const SoundBank& bank);
  static float Glide(float current, float target, float step);

  std::atomic<const SoundBank*> _bank{nullptr};
  PlayQueue _queue;
  std::atomic<float> _soundTarget{0};
  std::atomic<float> _musicTarget{0};
  std::atomic<std::uint64_t> _started{0};
  // The audio thread's own.
  float _soundGain = 0;
  float _musicGain = 0;
  float _rampStep;
  std::array<Voice, VOICES> _voices;
  std::size_t _musicPosition = 0;
};
