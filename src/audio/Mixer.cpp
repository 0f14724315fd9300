/*
 * Turns queued effects and the music loop into interleaved frames. Render takes the waiting
 * effects and the volume targets once per block, then sums the voices and the music sample by
 * sample, with the same value going to each channel. Until Attach has supplied a bank it empties
 * the queue and writes zeros.
 */
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {
float ClampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f; }
}  // namespace

Mixer::Mixer(const SoundBank& bank) : Mixer(bank.SampleRate()) { Attach(bank); }

// At 44100 Hz the step is 1 / (0.02 * 44100) = 1/882, so a glide from 0 to 1 takes 882 frames.
Mixer::Mixer(int sampleRate) : _rampStep(1.f / (RAMP_SECONDS * static_cast<float>(sampleRate))) {}

// The release store pairs with the acquire load in Render, so the audio thread sees the finished
// sounds, not just the pointer.
void Mixer::Attach(const SoundBank& bank) { _bank.store(&bank, std::memory_order_release); }

bool Mixer::Play(SoundEffect effect) { return _queue.Push(effect); }

void Mixer::SetSoundVolume(float volume) { _soundTarget.store(ClampVolume(volume), std::memory_order_relaxed); }

void Mixer::SetMusicVolume(float volume) { _musicTarget.store(ClampVolume(volume), std::memory_order_relaxed); }

void Mixer::Render(float* out, std::size_t frames) {
  const SoundBank* bank = _bank.load(std::memory_order_acquire);
  if (!bank) {
    // Emptied here so that old effects neither fill the queue nor sound all at once when the bank
    // arrives.
    SoundEffect dropped;
    while (_queue.Pop(dropped)) {
    }
    std::fill(out, out + frames * CHANNELS, 0.f);
    return;
  }
  StartQueued(*bank);
  float soundTarget = _soundTarget.load(std::memory_order_relaxed);
  float musicTarget = _musicTarget.load(std::memory_order_relaxed);
  for (std::size_t i = 0; i < frames; ++i) {
    _soundGain = Glide(_soundGain, soundTarget, _rampStep);
    _musicGain = Glide(_musicGain, musicTarget, _rampStep);
    // Voices and music advance even at zero gain, so turning the volume up joins them midway. The
    // clamp holds overlapping clips to the range.
    float sample = std::clamp(NextEffects() * _soundGain + NextMusic(*bank) * _musicGain, -1.f, 1.f);
    for (int channel = 0; channel < CHANNELS; ++channel) out[i * CHANNELS + channel] = sample;
  }
}

void Mixer::StartQueued(const SoundBank& bank) {
  SoundEffect effect;
  while (_queue.Pop(effect)) {
    StartVoice(bank.Effect(effect));
    _started.fetch_add(1, std::memory_order_release);
  }
}

// A free voice, or else the one nearest its end: a new sound matters more than a tail.
void Mixer::StartVoice(const std::vector<float>& clip) {
  if (clip.empty()) return;
  Voice* chosen = &_voices[0];
  for (Voice& voice : _voices) {
    if (!voice.Clip) {
      chosen = &voice;
      break;
    }
    // At least 1 for a busy voice: empty clips are refused above and NextEffects frees a voice
    // when it reaches its end.
    std::size_t left = voice.Clip->size() - voice.Position;
    if (left < chosen->Clip->size() - chosen->Position) chosen = &voice;
  }
  *chosen = {&clip, 0};
}

float Mixer::NextEffects() {
  float sum = 0;
  for (Voice& voice : _voices) {
    if (!voice.Clip) continue;
    sum += (*voice.Clip)[voice.Position];
    if (++voice.Position >= voice.Clip->size()) voice = {};
  }
  return sum;
}

float Mixer::NextMusic(const SoundBank& bank) {
  const std::vector<float>& music = bank.Music();
  if (music.empty()) return 0;
  float sample = music[_musicPosition];
  _musicPosition = (_musicPosition + 1) % music.size();
  return sample;
}

float Mixer::Glide(float current, float target, float step) {
  if (current < target) return std::min(target, current + step);
  return std::max(target, current - step);
}
