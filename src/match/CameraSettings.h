#pragma once
// Where the camera stands for a level or a stage, and how much it shows. Authored for
// the reference screen, a phone held upright (9:16). A wide framing may be added for
// screens on their side, where the width no longer binds and the board can use the
// height: as the screen widens the framing moves towards it, never showing less than
// the authored width.
#include "engine/Math.h"

struct CameraSettings {
  static constexpr float REFERENCE_ASPECT = 9.f / 16.f;

  engine::Vec3 Position;
  float Size = 5;  // orthographic half-height
  engine::Vec3 WidePosition{};
  float WideSize = 0;  // 0: no wide framing

  // The framing for a screen of `aspect` (width / height).
  CameraSettings ForAspect(float aspect) const;
  void MoveBy(engine::Vec3 offset) {
    Position += offset;
    WidePosition += offset;
  }
};
