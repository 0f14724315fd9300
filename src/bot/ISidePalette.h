#pragma once
// The colour each side is drawn in, for the bot debugger's group rectangles; the skin
// service implements it above this folder.
#include "battle/PlayerType.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace Quarnel::Bot::V3 {

class ISidePalette : public engine::Object {
 public:
  virtual engine::Color SideColor(PlayerType side) const = 0;
};

}  // namespace Quarnel::Bot::V3
