#pragma once
// Where the camera stands for a level or a stage, and how much it shows.
#include "engine/Math.h"

struct CameraSettings {
  engine::Vec3 Position;
  float Size = 5;  // orthographic half-height
};
