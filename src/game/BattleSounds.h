#pragma once
// What a match sounds like: the player's own sends, their fighters arriving, buildings
// taken by the player or by a bot, tower shots, the win and the loss. It only listens
// to the game's events, so sounds never touch the battle. Effects that come thick and
// fast are held to one per short gap of game time (a wave of arrivals is a patter, not
// a roar). Counts what it played for the headless report; the player may be absent.
#include <array>

#include "audio/ISoundPlayer.h"
#include "audio/SoundEffect.h"
#include "battle/PlayerType.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "match/StopType.h"

class GameplayController;
class SendCommandQueue;

class BattleSounds {
 public:
  using Counts = std::array<int, SOUND_EFFECT_COUNT>;

  BattleSounds(engine::Scene& scene, GameplayController& gameplay, SendCommandQueue& commands,
               engine::Ref<ISoundPlayer> player);

  // Raised for every effect played (also without a speaker).
  engine::Event<SoundEffect> Played;
  // Effects played since the world began, by SoundEffectIndex.
  const Counts& Totals() const { return _totals; }
  // The shortest game time between two of the effect.
  static float MinimumGap(SoundEffect effect);

 private:
  void OnCaptured(PlayerType owner);
  void OnStopped(StopType type);
  void Raise(SoundEffect effect);
  bool Running() const;

  engine::Scene& _scene;
  engine::Ref<GameplayController> _gameplay;
  engine::Ref<ISoundPlayer> _player;
  Counts _totals{};
  std::array<float, SOUND_EFFECT_COUNT> _lastPlayed{};
  std::array<bool, SOUND_EFFECT_COUNT> _everPlayed{};
  engine::Subscription _sent, _arrived, _captured, _shot, _stopped;
};
