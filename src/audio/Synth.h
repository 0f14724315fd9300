#pragma once
// A small synthesiser: tones (an oscillator under an attack, decay and release
// envelope, optionally gliding in pitch) added into mono sample buffers. Noise comes
// from the synth's own generator, never from the game's.
#include <atomic>
#include <cstdint>
#include <vector>

enum class Wave { Sine, Triangle, Square, Noise };

struct Tone {
  float Start = 0;      // seconds into the buffer
  float Duration = 0.1f;  // seconds held before the release
  float FromHz = 440;
  float ToHz = 440;  // glides there over the duration, evenly in pitch
  Wave Shape = Wave::Sine;
  float Gain = 0.5f;
  float Attack = 0.005f;  // seconds
  float Release = 0.05f;  // seconds, after the duration
  float Decay = 0;        // how fast the held level falls, per second (0: it holds)
};

class Synth {
 public:
  explicit Synth(int sampleRate) : _rate(sampleRate) {}

  // Once `stop` reads true, tones are no longer rendered (a composer told to quit).
  void StopWhen(const std::atomic<bool>* stop) { _stop = stop; }
  bool Stopped() const { return _stop && _stop->load(std::memory_order_relaxed); }

  int SampleRate() const { return _rate; }
  // Adds the tone, growing the buffer to hold it.
  void Add(std::vector<float>& clip, const Tone& tone);
  // Adds it to a loop of fixed length: what runs past the end comes round to the start.
  void AddLooped(std::vector<float>& loop, const Tone& tone);
  // Scales the buffer so its loudest sample is `peak` (a silent buffer stays silent).
  static void Normalize(std::vector<float>& clip, float peak);
  static float NoteHz(int midiNote);

 private:
  template <typename Write>
  void Render(const Tone& tone, Write write);
  // How often a long tone looks at the stop flag.
  static constexpr long STOP_CHECK_SAMPLES = 2048;
  float Oscillate(Wave shape, double phase);
  float Noise();

  int _rate;
  const std::atomic<bool>* _stop = nullptr;
  uint32_t _noise = 0x9E3779B9u;
};
