/*
 * Composes the effects and then the music with one synth, which gets the stop flag before its
 * first tone.
 */
#include "audio/SoundBank.h"

#include "audio/EffectRecipes.h"
#include "audio/MusicLoop.h"
#include "audio/Synth.h"

SoundBank::SoundBank(int sampleRate, const std::atomic<bool>* stop) : _sampleRate(sampleRate) {
  Synth synth(sampleRate);
  synth.StopWhen(stop);
  for (SoundEffect effect : ALL_SOUND_EFFECTS) _effects[SoundEffectIndex(effect)] = ComposeEffect(effect, synth);
  _music = ComposeMusicLoop(synth);
}
