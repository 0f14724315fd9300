#pragma once
// The game clock of one scene, advanced by a fixed step everywhere: tests and headless
// runs step it directly, the window banks real time into whole steps. Runs repeat exactly.

namespace engine {

struct Time {
  float time = 0;                 // scaled seconds since start
  float deltaTime = 0;            // scaled seconds of this frame
  float timeScale = 1;
  float unscaledTime = 0;         // real seconds since start, ignoring timeScale
  float unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0;
  int frameCount = 0;

  // Moves the clock by one frame of `realDelta` real seconds.
  void Advance(float realDelta) {
    unscaledDeltaTime = realDelta;
    deltaTime = realDelta * timeScale;
    unscaledTime += realDelta;
    realtimeSinceStartup += realDelta;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace engine
