/*
 * Hands out a scene's pace and banks fractional speed so that a frame yields only whole steps.
 */
#include "engine/GamePace.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"

namespace engine {

namespace {
struct PaceOfScene {
  GamePace pace;
};
}  // namespace

GamePace& GamePace::Of(Scene& scene) { return scene.Local<PaceOfScene>().pace; }

void GamePace::SetSpeed(float speed) {
  _speed = std::isfinite(speed) ? std::clamp(speed, 0.f, MAX_SPEED) : 1.f;
  _bank = 0;
}

int GamePace::StepsDue(bool matchRunning) {
  if (_held) return 0;
  if (!matchRunning) {
    _bank = 0;
    return 1;
  }
  // At speed 1.5 the bank gives 1, 2, 1, 2 steps over four frames.
  _bank += _speed;
  int steps = static_cast<int>(std::floor(_bank));
  _bank -= steps;
  return steps;
}

}  // namespace engine
