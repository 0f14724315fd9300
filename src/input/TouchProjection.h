#pragma once
// Where a touch lands on the map: the screen point through the camera, turned into
// the camera's own orientation and flattened onto the map plane (depth dropped).
#include "engine/Math.h"

namespace engine {
class Camera;
}

class TouchProjection {
 public:
  static engine::Vec3 ToMapPlane(const engine::Camera& camera, engine::Vec2 screenPosition);
};
