#pragma once
// Owns the vibration switch ("IsVibrationOn", only 1 counts as on) and plays the
// three haptic patterns the game uses: a peek, a pop, and a "nope" of two peeks
// 0.3 s apart. Counts what it played, per pattern, for the headless report.
#include <map>
#include <string>

#include "battle/IVibrationManager.h"
#include "engine/IHaptics.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"

class VibrationManager : public IVibrationManager {
 public:
  static constexpr const char* IS_ON_STR = "IsVibrationOn";
  static constexpr float DEFAULT_PEEK_COOLDOWN = 0.1f;
  static constexpr float NOPE_GAP_SECONDS = 0.3f;

  // The scene gives the game clock and the nope's delay; haptics may be absent.
  VibrationManager(engine::Prefs& prefs, engine::Scene& scene, engine::Ref<engine::IHaptics> haptics,
                   float peekCooldown = DEFAULT_PEEK_COOLDOWN);

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on) { on ? Unmute() : Mute(); }
  void Switch() { _isOn ? Mute() : Unmute(); }
  void Mute();
  void Unmute();

  void VibratePeek() override;
  void VibratePeekTimeout() override;
  void VibratePop();
  void VibrateNope();

  // Patterns played since the start: "peek", "pop", "nope".
  const std::map<std::string, int>& Played() const { return _played; }

 private:
  void Pulse(engine::HapticPulse pulse);

  engine::Prefs& _prefs;
  engine::Scene& _scene;
  engine::Ref<engine::IHaptics> _haptics;
  bool _isOn = true;
  float _lastPeekTimestamp = 0;
  float _peekCooldown = DEFAULT_PEEK_COOLDOWN;
  std::map<std::string, int> _played;
};
