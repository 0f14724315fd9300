#pragma once
// What the window needs from a running game: its scene (to draw and to feed input),
// a frame step, and whether the game wants to end. The game assembly implements it,
// so the frontend knows nothing about how the game is put together.
#include "engine/Scene.h"

namespace frontend {

class GameHost {
 public:
  virtual ~GameHost() = default;
  virtual engine::Scene& GetScene() = 0;
  virtual void Step(float dt) = 0;
  virtual bool WantsQuit() = 0;
  // The loop has ended: the last frame was stepped, and the scene is told it is paused
  // right after this (so what closes the game's frames goes here).
  virtual void OnLoopEnded() {}
};

}  // namespace frontend
