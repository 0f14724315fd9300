#pragma once
// Paints a building for its owner. Sits on the building's object; a building
// without one simply keeps its look.
#include "battle/PlayerType.h"
#include "engine/Component.h"

class IBuildingSkinSetter : public engine::Component {
 public:
  virtual void SelectSkin(PlayerType currentPlayer, bool isInactive) = 0;
};
