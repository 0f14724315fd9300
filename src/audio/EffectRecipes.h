#pragma once
// How each short sound is made from tones: its notes, glides and noise.
#include <vector>

#include "audio/SoundEffect.h"
#include "audio/Synth.h"

// The effect as mono samples at the synth's rate, its loudest sample near EFFECT_PEAK
// (wins and losses a little louder, arrivals and shots quieter: they come often).
std::vector<float> ComposeEffect(SoundEffect effect, Synth& synth);

inline constexpr float EFFECT_PEAK = 0.5f;
