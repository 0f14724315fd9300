#include "audio/EffectRecipes.h"

namespace {

std::vector<Tone> SendTones() {
  // A soft upward swish: the fighters leave.
  return {{0, 0.09f, 380, 900, Wave::Triangle, 0.6f, 0.004f, 0.05f, 4},
          {0, 0.06f, 2000, 2000, Wave::Noise, 0.08f, 0.002f, 0.04f, 20}};
}

std::vector<Tone> ArrivalTones() {
  // A short wooden tick.
  return {{0, 0.02f, 1150, 900, Wave::Sine, 0.7f, 0.001f, 0.04f, 40}};
}

std::vector<Tone> CaptureOwnTones() {
  // Three notes up a major chord: the building is ours.
  float notes[] = {Synth::NoteHz(72), Synth::NoteHz(76), Synth::NoteHz(79)};
  std::vector<Tone> tones;
  for (int i = 0; i < 3; ++i)
    tones.push_back({i * 0.07f, 0.08f, notes[i], notes[i], Wave::Triangle, 0.5f, 0.004f, 0.12f, 3});
  return tones;
}

std::vector<Tone> CaptureEnemyTones() {
  // Two low notes falling a minor third: someone else took it.
  return {{0, 0.1f, Synth::NoteHz(57), Synth::NoteHz(57), Wave::Square, 0.45f, 0.006f, 0.1f, 3},
          {0.11f, 0.14f, Synth::NoteHz(54), Synth::NoteHz(53), Wave::Square, 0.45f, 0.006f, 0.16f, 3}};
}

std::vector<Tone> TowerShotTones() {
  // A zap: a falling whistle over a burst of noise.
  return {{0, 0.08f, 1600, 320, Wave::Sine, 0.6f, 0.001f, 0.04f, 8},
          {0, 0.03f, 3000, 3000, Wave::Noise, 0.25f, 0.001f, 0.05f, 30}};
}

std::vector<Tone> WinTones() {
  // A rising fanfare that settles on a held chord.
  std::vector<Tone> tones;
  int melody[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    float hz = Synth::NoteHz(melody[i]);
    tones.push_back({i * 0.12f, i == 3 ? 0.5f : 0.1f, hz, hz, Wave::Triangle, 0.5f, 0.005f, 0.25f, 1});
  }
  for (int note : {60, 64, 67}) {
    float hz = Synth::NoteHz(note);
    tones.push_back({0.36f, 0.5f, hz, hz, Wave::Sine, 0.25f, 0.02f, 0.3f, 1});
  }
  return tones;
}

std::vector<Tone> LoseTones() {
  // A slow fall in a minor key, the last note sagging.
  std::vector<Tone> tones;
  int melody[] = {67, 63, 60};
  for (int i = 0; i < 3; ++i) {
    float hz = Synth::NoteHz(melody[i]);
    float to = i == 2 ? hz * 0.94f : hz;
    tones.push_back({i * 0.22f, i == 2 ? 0.45f : 0.18f, hz, to, Wave::Triangle, 0.5f, 0.01f, 0.3f, 1.5f});
  }
  tones.push_back({0.44f, 0.45f, Synth::NoteHz(48), Synth::NoteHz(48), Wave::Sine, 0.35f, 0.02f, 0.3f, 1});
  return tones;
}

std::vector<Tone> TonesOf(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::Send: return SendTones();
    case SoundEffect::Arrival: return ArrivalTones();
    case SoundEffect::CaptureOwn: return CaptureOwnTones();
    case SoundEffect::CaptureEnemy: return CaptureEnemyTones();
    case SoundEffect::TowerShot: return TowerShotTones();
    case SoundEffect::Win: return WinTones();
    case SoundEffect::Lose: return LoseTones();
  }
  return {};
}

float PeakOf(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::Arrival:
    case SoundEffect::TowerShot: return EFFECT_PEAK * 0.6f;
    case SoundEffect::Win:
    case SoundEffect::Lose: return EFFECT_PEAK * 1.3f;
    default: return EFFECT_PEAK;
  }
}

}  // namespace

std::vector<float> ComposeEffect(SoundEffect effect, Synth& synth) {
  std::vector<float> clip;
  for (const Tone& tone : TonesOf(effect)) synth.Add(clip, tone);
  Synth::Normalize(clip, PeakOf(effect));
  return clip;
}
