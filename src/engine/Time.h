#pragma once
// The game clock of one scene, advanced by a fixed step everywhere: tests and headless
// runs step it directly, the window banks real time into whole steps. Runs repeat exactly.

#include <climits>

namespace engine {

struct Time {
  float time = 0;                 // scaled seconds since start
  float deltaTime = 0;            // scaled seconds of this frame
  float timeScale = 1;
  float unscaledTime = 0;         // real seconds since start, ignoring timeScale
  float unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0;
  int frameCount = 0;

  // Moves the clock by one frame of `realDelta` real seconds. The sums are kept in
  // doubles: a float clock stepped by a small dt stops moving once the step falls
  // below half its last digit (1e-5 s steps freeze it at 256 s).
  void Advance(float realDelta) {
    unscaledDeltaTime = realDelta;
    deltaTime = realDelta * timeScale;
    // Someone (a test, a debug jump) may have set the float clocks directly.
    if (time != static_cast<float>(_scaledSum)) _scaledSum = time;
    if (unscaledTime != static_cast<float>(_unscaledSum)) _unscaledSum = unscaledTime;
    _unscaledSum += realDelta;
    _scaledSum += deltaTime;
    unscaledTime = static_cast<float>(_unscaledSum);
    realtimeSinceStartup += realDelta;
    time = static_cast<float>(_scaledSum);
    if (frameCount < INT_MAX) ++frameCount;
  }

  // A held frame: only the real clocks move; game time and the frame count stand.
  void AdvanceHeld(float realDelta) {
    unscaledDeltaTime = realDelta;
    deltaTime = 0;
    if (unscaledTime != static_cast<float>(_unscaledSum)) _unscaledSum = unscaledTime;
    _unscaledSum += realDelta;
    unscaledTime = static_cast<float>(_unscaledSum);
    realtimeSinceStartup += realDelta;
  }

  // Scaled seconds since start, to the double's precision.
  double ExactTime() const { return _scaledSum; }

 private:
  double _scaledSum = 0;
  double _unscaledSum = 0;
};

}  // namespace engine
