/*
 * Renders a tone as oscillator times envelope times gain and adds it to a buffer that either grows
 * or wraps. Add and AddLooped share Render and differ in where a sample lands. Noise carries its
 * state from tone to tone, so the order of tones affects the result.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double TWO_PI = 6.283185307179586;

// The level of the envelope `t` seconds into the tone, 0 to 1.
float Envelope(const Tone& tone, float t) {
  float attack = tone.Attack > 0 ? std::min(1.f, t / tone.Attack) : 1.f;
  // Decay stops at the end of the hold, and the release then falls in a straight line from that
  // level. With Duration 0.1 and Release 0.05, t = 0.125 gives half of it.
  float held = std::min(t, tone.Duration);
  float level = attack * std::exp(-tone.Decay * held);
  if (t <= tone.Duration) return level;
  if (tone.Release <= 0) return 0;
  return level * std::max(0.f, 1 - (t - tone.Duration) / tone.Release);
}
}  // namespace

// Twelve notes double the frequency: 69 is 440 Hz, 57 is 220 Hz.
float Synth::NoteHz(int midiNote) { return 440.f * std::pow(2.f, (midiNote - 69) / 12.f); }

float Synth::Noise() {
  // xorshift32: cheap, and the same sounds on every run.
  _noise ^= _noise << 13;
  _noise ^= _noise >> 17;
  _noise ^= _noise << 5;
  return static_cast<float>(_noise) / 2147483648.f - 1.f;
}

float Synth::Oscillate(Wave shape, double phase) {
  double cycle = phase - std::floor(phase);
  switch (shape) {
    case Wave::Sine: return static_cast<float>(std::sin(TWO_PI * cycle));
    // Rises from -1 at cycle 0 to 1 at 0.5, then falls back.
    case Wave::Triangle: return static_cast<float>(cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle);
    case Wave::Square:
      // Three odd harmonics only: a hollow square without the harsh top.
      return static_cast<float>((std::sin(TWO_PI * cycle) + std::sin(3 * TWO_PI * cycle) / 3 +
                                 std::sin(5 * TWO_PI * cycle) / 5) * 0.8);
    case Wave::Noise: return Noise();
  }
  return 0;
}

template <typename Write>
void Synth::Render(const Tone& tone, Write write) {
  auto first = static_cast<long>(std::lround(tone.Start * _rate));
  auto length = static_cast<long>(std::ceil((tone.Duration + tone.Release) * _rate));
  double phase = 0;
  // Gliding in the logarithm makes equal times equal intervals: from 440 to 880 Hz the midpoint is
  // about 622. A frequency of zero or less turns the glide off, avoiding a bad logarithm.
  float glide = tone.FromHz > 0 && tone.ToHz > 0 ? std::log(tone.ToHz / tone.FromHz) : 0.f;
  for (long n = 0; n < length; ++n) {
    if (n % STOP_CHECK_SAMPLES == 0 && Stopped()) return;
    float t = static_cast<float>(n) / _rate;
    float along = tone.Duration > 0 ? std::min(1.f, t / tone.Duration) : 1.f;
    float hz = tone.FromHz * std::exp(glide * along);
    write(first + n, Oscillate(tone.Shape, phase) * Envelope(tone, t) * tone.Gain);
    // Summed step by step, so the wave stays continuous while the pitch changes.
    phase += static_cast<double>(hz) / _rate;
  }
}

void Synth::Add(std::vector<float>& clip, const Tone& tone) {
  Render(tone, [&clip](long index, float value) {
    if (index < 0) return;
    auto at = static_cast<std::size_t>(index);
    if (at >= clip.size()) clip.resize(at + 1, 0.f);
    clip[at] += value;
  });
}

void Synth::AddLooped(std::vector<float>& loop, const Tone& tone) {
  if (loop.empty()) return;
  auto size = static_cast<long>(loop.size());
  Render(tone, [&loop, size](long index, float value) {
    // The second remainder handles negative indexes: -3 in a loop of 100 lands at 97.
    loop[static_cast<std::size_t>(((index % size) + size) % size)] += value;
  });
}

void Synth::Normalize(std::vector<float>& clip, float peak) {
  float loudest = 0;
  for (float s : clip) loudest = std::max(loudest, std::fabs(s));
  // Silence, or an empty buffer, would otherwise divide by zero.
  if (loudest <= 0) return;
  float scale = peak / loudest;
  for (float& s : clip) s *= scale;
}
