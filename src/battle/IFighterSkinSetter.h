#pragma once
// Paints a fighter for its owner; sits on the fighter's object.
#include "battle/PlayerType.h"
#include "engine/Component.h"

class IFighterSkinSetter : public engine::Component {
 public:
  virtual void SetSkin(PlayerType owner) = 0;
};
