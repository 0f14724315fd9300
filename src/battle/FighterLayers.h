#pragma once
// Physics layers of fighters: one per side, so a contact query through a fighter's
// enemy mask can never return the fighter itself or a friend.
#include "battle/PlayerType.h"
#include "engine/ColliderId.h"

class FighterLayers {
 public:
  static constexpr int FIRST_FIGHTER_LAYER = 8;

  static constexpr int LayerOf(PlayerType owner) { return FIRST_FIGHTER_LAYER + static_cast<int>(owner); }

  static constexpr engine::LayerMask AllFighters() {
    engine::LayerMask mask = 0;
    for (PlayerType p : ALL_PLAYER_TYPES) mask |= engine::LayerBit(LayerOf(p));
    return mask;
  }

  // Every fighter layer but the owner's own.
  static constexpr engine::LayerMask EnemiesOf(PlayerType owner) {
    return AllFighters() & ~engine::LayerBit(LayerOf(owner));
  }
};
