#pragma once
// What the game asks of its speaker: start an effect, set the two volumes (0 silent,
// 1 full). Called on the main thread; an implementation hands over to its audio thread.
#include "audio/SoundEffect.h"
#include "engine/Ref.h"

class ISoundPlayer : public engine::Object {
 public:
  // False when the effect could not be handed over (too many at once): it is dropped.
  virtual bool Play(SoundEffect effect) = 0;
  virtual void SetSoundVolume(float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
};
