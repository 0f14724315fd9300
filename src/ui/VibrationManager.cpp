/*
 * Each pattern is dropped while the stored switch is off; otherwise it goes through Pulse, which
 * skips a missing haptics device while the counts still rise.
 */
#include "ui/VibrationManager.h"

#include "engine/TweenManager.h"

VibrationManager::VibrationManager(engine::Prefs& prefs, engine::Scene& scene, engine::Ref<engine::IHaptics> haptics,
                                   float peekCooldown)
    : _prefs(prefs), _scene(scene), _haptics(std::move(haptics)), _peekCooldown(peekCooldown) {
  // With nothing stored yet, the default 1 leaves vibration on.
  _isOn = _prefs.GetInt(IS_ON_STR, 1) == 1;
}

void VibrationManager::Mute() {
  _prefs.SetInt(IS_ON_STR, 0);
  _isOn = false;
}

void VibrationManager::Unmute() {
  _prefs.SetInt(IS_ON_STR, 1);
  _isOn = true;
}

void VibrationManager::Pulse(engine::HapticPulse pulse) {
  if (_haptics) _haptics->Play(pulse);
}

void VibrationManager::VibratePeek() {
  if (!_isOn) return;
  Pulse(engine::HapticPulse::Peek);
  ++_played["peek"];
}

void VibrationManager::VibratePop() {
  if (!_isOn) return;
  Pulse(engine::HapticPulse::Pop);
  ++_played["pop"];
}

// Rate-limited on the game clock; the stamp moves even while vibration is off.
void VibrationManager::VibratePeekTimeout() {
  float now = _scene.time().time;
  // With a 0.1 s cooldown and a stamp of 2.00, a call at 2.05 is dropped and one at 2.15 goes
  // through.
  if (now - _lastPeekTimestamp < _peekCooldown) return;
  VibratePeek();
  _lastPeekTimestamp = now;
}

void VibrationManager::VibrateNope() {
  if (!_isOn) return;
  Pulse(engine::HapticPulse::Peek);
  ++_played["nope"];
  engine::Ref<VibrationManager> self(this);
  // The second pulse bypasses VibratePeek, so a nope does not add to the peek count.
  _scene.tweens().Sequence(Life()).AppendInterval(NOPE_GAP_SECONDS).AppendCallback([self] {
    if (self) self->Pulse(engine::HapticPulse::Peek);
  });
}
