/*
 * Lays four chords end to end in a buffer of fixed length, one bar each, as pad, bass and
 * arpeggio. Release tails overlap the next bar, and those of the last bar wrap into the first.
 * Levelling comes last, once the layers are summed.
 */
#include "audio/MusicLoop.h"

#include <array>
#include <cmath>

namespace {

struct Chord {
  int Bass;                 // midi note
  std::array<int, 3> Pad;   // midi notes
};

// A minor, F, C, G: a gentle turn that comes home.
constexpr std::array<Chord, MUSIC_BARS> CHORDS{{{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}},
                                                {43, {55, 59, 62}}}};

void AddPad(Synth& synth, std::vector<float>& loop, const Chord& chord, float start, float bar) {
  // Two slightly detuned copies beat slowly against each other: 220 Hz and 220.66 Hz swell about
  // every 1.5 seconds.
  for (int note : chord.Pad)
    for (float detune : {1.f, 1.003f}) {
      float hz = Synth::NoteHz(note) * detune;
      // Held 0.9 bar and released over 0.5, a pad rings 0.4 bar into the next chord.
      synth.AddLooped(loop, {start, bar * 0.9f, hz, hz, Wave::Triangle, 0.06f, bar * 0.3f, bar * 0.5f, 0});
    }
}

void AddBass(Synth& synth, std::vector<float>& loop, const Chord& chord, float start, float bar) {
  float hz = Synth::NoteHz(chord.Bass);
  synth.AddLooped(loop, {start, bar * 0.8f, hz, hz, Wave::Sine, 0.22f, 0.03f, bar * 0.3f, 0.4f});
}

void AddArpeggio(Synth& synth, std::vector<float>& loop, const Chord& chord, float start, float beat) {
  // Up and back down the chord an octave higher, one note per half beat.
  constexpr std::array<int, 8> ORDER{0, 1, 2, 1, 0, 1, 2, 1};
  for (std::size_t i = 0; i < ORDER.size(); ++i) {
    float hz = Synth::NoteHz(chord.Pad[ORDER[i]] + 12);
    synth.AddLooped(loop, {start + i * beat / 2, beat * 0.4f, hz, hz, Wave::Sine, 0.07f, 0.01f, beat * 0.8f, 3});
  }
}

}  // namespace

std::vector<float> ComposeMusicLoop(Synth& synth) {
  auto samplesPerBeat = static_cast<std::size_t>(std::lround(synth.SampleRate() * 60.f / MUSIC_BEATS_PER_MINUTE));
  // Timed from the rounded count so that bars fit the buffer: at 44100 Hz, 34815.8 becomes 34816
  // samples per beat, 557056 in the loop.
  float beat = static_cast<float>(samplesPerBeat) / synth.SampleRate();
  float bar = beat * MUSIC_BEATS_PER_BAR;
  std::vector<float> loop(samplesPerBeat * MUSIC_BEATS_PER_BAR * MUSIC_BARS, 0.f);
  for (std::size_t i = 0; i < CHORDS.size(); ++i) {
    float start = static_cast<float>(i) * bar;
    AddPad(synth, loop, CHORDS[i], start, bar);
    AddBass(synth, loop, CHORDS[i], start, bar);
    AddArpeggio(synth, loop, CHORDS[i], start, beat);
  }
  Synth::Normalize(loop, MUSIC_PEAK);
  return loop;
}
