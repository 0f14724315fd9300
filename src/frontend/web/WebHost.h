#pragma once
// What the page needs from a running game: its scene and a frame step. The game
// assembly implements it, so the frontend knows nothing about how the game is built.
#include "engine/Scene.h"

namespace webfront {

class WebHost {
 public:
  virtual ~WebHost() = default;
  virtual engine::Scene& GetScene() = 0;
  virtual void Step(float dt) = 0;
};

}  // namespace webfront
