#pragma once
// The calm music: four bars of slow chords with a bass and a soft arpeggio, made to
// loop. Notes that ring past the end come round to the start, so the loop has no seam.
#include <vector>

#include "audio/Synth.h"

inline constexpr float MUSIC_BEATS_PER_MINUTE = 76;
inline constexpr int MUSIC_BARS = 4;
inline constexpr int MUSIC_BEATS_PER_BAR = 4;
inline constexpr float MUSIC_PEAK = 0.3f;

// Mono samples at the synth's rate, a whole number of them per beat.
std::vector<float> ComposeMusicLoop(Synth& synth);
