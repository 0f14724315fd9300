/*
 * Keeps the speed in three places in step: the member, the stored preference and the scene's pace.
 * The preferences and the scene are held by reference, so both must outlive this object.
 */
#include "ui/GameSpeedSetting.h"

#include "engine/GamePace.h"
#include "engine/Log.h"

namespace {
constexpr const char* SOURCE = "GameSpeedSetting";
bool Valid(int speed) { return speed == GameSpeedSetting::NORMAL || speed == GameSpeedSetting::FAST; }
}  // namespace

GameSpeedSetting::GameSpeedSetting(engine::Prefs& prefs, engine::Scene& scene) : _prefs(prefs), _scene(scene) {
  int stored = _prefs.GetInt(GAME_SPEED, NORMAL);
  if (!Valid(stored))
    engine::Log::Warning(SOURCE, "preference \"" + std::string(GAME_SPEED) + "\" is " + std::to_string(stored) +
                                     ", not 1 or 2; playing at 1");
  // A bad stored value is replaced only here; the preference itself keeps it until SetSpeed
  // writes.
  _speed = Valid(stored) ? stored : NORMAL;
  engine::GamePace::Of(_scene).SetSpeed(static_cast<float>(_speed));
}

void GameSpeedSetting::SetSpeed(int speed) {
  // Refused before anything changes, so the old speed stays in force.
  if (!Valid(speed)) {
    engine::Log::Warning(SOURCE, "a game speed of " + std::to_string(speed) + " is not 1 or 2");
    return;
  }
  _speed = speed;
  _prefs.SetInt(GAME_SPEED, speed);
  engine::GamePace::Of(_scene).SetSpeed(static_cast<float>(speed));
}
