/*
 * Turns battle and match events into sound effects, all of which pass through one gate that drops
 * those outside a running match or too close to the last of their kind. What passes is counted,
 * played if there is a player, and announced.
 */
#include "game/BattleSounds.h"

#include "battle/Fighter.h"
#include "battle/Building.h"
#include "battle/SendCommandQueue.h"
#include "battle/Tower.h"
#include "match/GameplayController.h"

BattleSounds::BattleSounds(engine::Scene& scene, GameplayController& gameplay, SendCommandQueue& commands,
                           engine::Ref<ISoundPlayer> player)
    : _scene(scene), _gameplay(&gameplay), _player(std::move(player)) {
  // The handlers capture `this`, so the object must stay at its address while the subscriptions
  // live.
  _sent = commands.Applied.Subscribe([this](const SendCommand& command) {
    if (command.Side == PlayerType::First) Raise(SoundEffect::Send);
  });
  _arrived = Fighter::FighterArrived(scene).Subscribe([this](Fighter& fighter) {
    if (fighter.Owner() == PlayerType::First) Raise(SoundEffect::Arrival);
  });
  _captured = Building::BuildingOccupied(scene).Subscribe([this](Building&, PlayerType owner) { OnCaptured(owner); });
  _shot = Tower::Shot(scene).Subscribe([this](Tower&) { Raise(SoundEffect::TowerShot); });
  _stopped = gameplay.GameStopped.Subscribe([this](StopType type) { OnStopped(type); });
}

float BattleSounds::MinimumGap(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::Arrival: return 0.07f;
    case SoundEffect::TowerShot: return 0.05f;
    case SoundEffect::CaptureEnemy: return 0.1f;
    default: return 0;
  }
}

bool BattleSounds::Running() const { return _gameplay && _gameplay->IsGameStarted(); }

// Owners are also set as a level is laid out: only a running match's captures sound.
void BattleSounds::OnCaptured(PlayerType owner) {
  // An owner that is neither the first player nor a bot makes no sound.
  if (owner == PlayerType::First) Raise(SoundEffect::CaptureOwn);
  else if (IsBot(owner)) Raise(SoundEffect::CaptureEnemy);
}

void BattleSounds::OnStopped(StopType type) {
  if (type == StopType::Win) Raise(SoundEffect::Win);
  else if (type == StopType::Lose) Raise(SoundEffect::Lose);
}

void BattleSounds::Raise(SoundEffect effect) {
  // Win and loss skip the running check, since the match may already count as stopped when they
  // are raised.
  bool ending = effect == SoundEffect::Win || effect == SoundEffect::Lose;
  if (!ending && !Running()) return;
  std::size_t index = SoundEffectIndex(effect);
  float now = _scene.time().time;
  // Tower shots at 1.00, 1.03 and 1.06 play first and third: the dropped one does not move
  // _lastPlayed. Without _everPlayed, a first shot at 0.03 would be measured against the initial 0
  // and lost.
  if (_everPlayed[index] && now - _lastPlayed[index] < MinimumGap(effect)) return;
  _everPlayed[index] = true;
  _lastPlayed[index] = now;
  ++_totals[index];
  if (_player) _player->Play(effect);
  Played.Invoke(effect);
}
