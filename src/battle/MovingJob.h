#pragma once
// One frame's move of every fighter, over the movement system's arrays. Ranges of
// it run on worker threads at once: each fighter's data and transform belong to one
// range only, and nothing else touches them until the job has finished.
//
// For fighter i: head for Destinations[i] at LinearSpeeds[i], turn towards the
// heading about z by RotationSpeed x DeltaTime (clamped to 1), flag whether the
// fighter is now within its arrival tolerance, and write the transform when
// Transforms is set (the movement system leaves it unset and writes transforms only
// when something reads them: WriteTransforms).
#include <cstdint>

#include "engine/Math.h"

namespace engine {
class Transform;
}

struct MovingJob {
  const engine::Vec3* Destinations = nullptr;
  float RotationSpeed = 10;
  const float* LinearSpeeds = nullptr;
  float DeltaTime = 0;

  // The fighters' state the job moves, and what it reports. Transforms, when set,
  // are valid wherever Alive is set (see FighterSlots).
  engine::Transform* const* Transforms = nullptr;
  const uint8_t* Alive = nullptr;
  const float* Tolerances = nullptr;
  engine::Vec3* Positions = nullptr;
  engine::Quat* Rotations = nullptr;
  uint8_t* Arrived = nullptr;
  // Set for every fighter moved while Transforms is unset; WriteTransforms writes
  // those and clears it.
  uint8_t* Stale = nullptr;

  void Execute(int begin, int end) const;
  // The stale transforms of the living fighters in [begin, end), from Positions and Rotations.
  void WriteTransforms(int begin, int end) const;

  // The rotation about z that points x along dir's (x, y), without trigonometry.
  static engine::Quat HeadingOf(engine::Vec3 dir);

 private:
  // Moves fighter i; false (nothing done) for a hole. SSE2 builds move four at a
  // time the same way, bit for bit, where all four are the common case.
  bool MoveOne(int i, float turn) const;
};
