#pragma once
// The player's game speed: x1, or x2 for the experienced ("GameSpeed", 1 or 2). It is
// the match's pace (engine/GamePace.h), whole fixed steps, so it never changes how a
// match ends. A stored value other than 1 or 2 counts as 1 and says so once.
#include "engine/Prefs.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

class GameSpeedSetting : public engine::Object {
 public:
  static constexpr const char* GAME_SPEED = "GameSpeed";
  static constexpr int NORMAL = 1;
  static constexpr int FAST = 2;

  // Reads the stored speed and sets the scene's pace to it.
  GameSpeedSetting(engine::Prefs& prefs, engine::Scene& scene);

  int Speed() const { return _speed; }
  bool IsFast() const { return _speed == FAST; }
  // Stores and applies 1 or 2 (anything else is refused with a warning).
  void SetSpeed(int speed);
  void Switch() { SetSpeed(IsFast() ? NORMAL : FAST); }

 private:
  engine::Prefs& _prefs;
  engine::Scene& _scene;
  int _speed = NORMAL;
};
