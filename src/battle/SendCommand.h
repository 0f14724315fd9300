#pragma once
// One order of one side: every source sends its whole population to the target.
// Touch input, bots, scenario steps and replays all issue these; the battle's
// SendCommandQueue checks and carries them out at one point of the frame.
#include <vector>

#include "battle/PlayerType.h"
#include "engine/Ref.h"

class Building;

struct SendCommand {
  PlayerType Side = PlayerType::Neutral;
  std::vector<engine::Ref<Building>> Sources;  // send in this order
  engine::Ref<Building> Target;
};
