/*
 * Loads both volumes from the preferences, repairs unusable values in memory and passes the result
 * to the player. A toggle changes the volume, stores it and applies it again.
 */
#include "audio/SoundSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace {
constexpr const char* SOURCE = "SoundSettings";

// A partial volume is not remembered: 0.3 goes to 0, then to 1.
float Toggled(float volume) { return volume > 0 ? 0.f : SoundSettings::FULL_VOLUME; }
}  // namespace

SoundSettings::SoundSettings(engine::Prefs& prefs, engine::Ref<ISoundPlayer> player)
    : _prefs(prefs), _player(std::move(player)), _sound(Read(SOUND_VOLUME)), _music(Read(MUSIC_VOLUME)) {
  Apply();
}

float SoundSettings::Read(const char* key) const {
  auto stored = _prefs.Get(key);
  if (!stored) return FULL_VOLUME;
  float volume = FULL_VOLUME;
  if (auto* f = std::get_if<float>(&*stored)) volume = *f;
  else if (auto* i = std::get_if<int>(&*stored)) volume = static_cast<float>(*i);
  else {
    engine::Log::Warning(SOURCE, fmt::format("prefs \"{}\": a text, not a volume: full volume instead", key));
    return FULL_VOLUME;
  }
  // Checked before the clamp, which would let a NaN through because its comparisons are false.
  if (!std::isfinite(volume)) {
    engine::Log::Warning(SOURCE, fmt::format("prefs \"{}\": not a number: full volume instead", key));
    return FULL_VOLUME;
  }
  // A stored 1.5 is logged and becomes 1.
  if (volume < 0 || volume > FULL_VOLUME)
    engine::Log::Warning(SOURCE, fmt::format("prefs \"{}\": {} is outside 0 to 1: held to that range", key, volume));
  return std::clamp(volume, 0.f, FULL_VOLUME);
}

void SoundSettings::ToggleSound() {
  _sound = Toggled(_sound);
  _prefs.SetFloat(SOUND_VOLUME, _sound);
  Apply();
}

void SoundSettings::ToggleMusic() {
  _music = Toggled(_music);
  _prefs.SetFloat(MUSIC_VOLUME, _music);
  Apply();
}

void SoundSettings::Apply() {
  // Without a player the switches still change and are stored.
  if (!_player) return;
  _player->SetSoundVolume(_sound);
  _player->SetMusicVolume(_music);
}
