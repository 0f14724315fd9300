#pragma once
// The sound and music switches of the settings screen, kept as volumes under
// "SoundVolume" and "MusicVolume": 0 is off, up to 1 (full, the default). Switching a
// sound on brings it back at full volume. Applies them to the speaker, if there is one.
#include "audio/ISoundPlayer.h"
#include "engine/Prefs.h"
#include "engine/Ref.h"

class SoundSettings : public engine::Object {
 public:
  static constexpr const char* SOUND_VOLUME = "SoundVolume";
  static constexpr const char* MUSIC_VOLUME = "MusicVolume";
  static constexpr float FULL_VOLUME = 1;

  SoundSettings(engine::Prefs& prefs, engine::Ref<ISoundPlayer> player);

  float SoundVolume() const { return _sound; }
  float MusicVolume() const { return _music; }
  bool IsSoundOn() const { return _sound > 0; }
  bool IsMusicOn() const { return _music > 0; }
  void ToggleSound();
  void ToggleMusic();

 private:
  // The stored volume; a value of another type or out of range is reported and
  // replaced in memory (the store is left as it is until the player switches).
  float Read(const char* key) const;
  void Apply();

  engine::Prefs& _prefs;
  engine::Ref<ISoundPlayer> _player;
  float _sound = FULL_VOLUME;
  float _music = FULL_VOLUME;
};
