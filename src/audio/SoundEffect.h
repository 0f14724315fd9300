#pragma once
// The game's short sounds. Their names are those of the headless state line.
#include <array>
#include <cstddef>
#include <string_view>

enum class SoundEffect { Send, Arrival, CaptureOwn, CaptureEnemy, TowerShot, Win, Lose };

inline constexpr std::size_t SOUND_EFFECT_COUNT = 7;
inline constexpr std::array<SoundEffect, SOUND_EFFECT_COUNT> ALL_SOUND_EFFECTS{
    SoundEffect::Send,      SoundEffect::Arrival, SoundEffect::CaptureOwn, SoundEffect::CaptureEnemy,
    SoundEffect::TowerShot, SoundEffect::Win,     SoundEffect::Lose};

std::string_view SoundEffectName(SoundEffect effect);
inline std::size_t SoundEffectIndex(SoundEffect effect) { return static_cast<std::size_t>(effect); }
