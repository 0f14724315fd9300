#include "debugtool/GameSpeed.h"

#include <algorithm>

#include "engine/Scene.h"

namespace Quarnel::DebugTool {

void GameSpeed::SetSpeed(float speed) {
  if (scene()) scene()->mutableTime().timeScale = std::clamp(speed, 0.f, MAX_SPEED);
}

}  // namespace Quarnel::DebugTool
