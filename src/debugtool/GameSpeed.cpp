/*
 * Passes the speed to and from the scene's GamePace; without a scene a write is dropped and a read
 * gives 1.
 */
#include "debugtool/GameSpeed.h"

#include "engine/GamePace.h"
#include "engine/Scene.h"

namespace Quarnel::DebugTool {

void GameSpeed::SetSpeed(float speed) {
  if (scene()) engine::GamePace::Of(*scene()).SetSpeed(speed);
}

float GameSpeed::Speed() const { return scene() ? engine::GamePace::Of(*scene()).Speed() : 1.f; }

}  // namespace Quarnel::DebugTool
