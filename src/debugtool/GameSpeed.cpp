#include "debugtool/GameSpeed.h"

#include "engine/GamePace.h"
#include "engine/Scene.h"

namespace Quarnel::DebugTool {

void GameSpeed::SetSpeed(float speed) {
  if (scene()) engine::GamePace::Of(*scene()).SetSpeed(speed);
}

}  // namespace Quarnel::DebugTool
