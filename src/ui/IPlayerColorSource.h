#pragma once
// A side's main colour as the HUD shows it: the SpawnerLevel0 colour of the colour
// skin the skin service gave that side. Absent from the container: white.
#include "battle/PlayerType.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class IPlayerColorSource : public engine::Object {
 public:
  virtual engine::Color PlayerColor(PlayerType player) const = 0;
};
