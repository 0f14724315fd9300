#pragma once
// Every sound of the game, composed once at start-up: the effects and the music loop,
// mono at the device's rate. Never written after construction, so the audio thread
// reads it freely.
#include <array>
#include <atomic>
#include <vector>

#include "audio/SoundEffect.h"

class SoundBank {
 public:
  // With `stop`, composing ends early once it reads true; the bank is then unfinished.
  explicit SoundBank(int sampleRate, const std::atomic<bool>* stop = nullptr);

  int SampleRate() const { return _sampleRate; }
  const std::vector<float>& Effect(SoundEffect effect) const { return _effects[SoundEffectIndex(effect)]; }
  const std::vector<float>& Music() const { return _music; }

 private:
  int _sampleRate;
  std::array<std::vector<float>, SOUND_EFFECT_COUNT> _effects;
  std::vector<float> _music;
};
