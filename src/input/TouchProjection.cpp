/*
 * Converts a screen point to map coordinates along the camera's own axes.
 */
#include "input/TouchProjection.h"

#include "engine/Camera.h"
#include "engine/Transform.h"

engine::Vec3 TouchProjection::ToMapPlane(const engine::Camera& camera, engine::Vec2 screenPosition) {
  engine::Vec3 world = camera.ScreenToWorldPoint(screenPosition);
  // Only the rotation is undone, so the camera's position still counts in the result.
  engine::Vec3 local = camera.transform().rotation().Inverse() * world;
  return {local.x, local.y, 0};
}
