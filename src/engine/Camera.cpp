/*
 * Both conversions share one scale and the centre of the view, flipping y; the camera's own z
 * plays no part.
 */
#include "engine/Camera.h"

#include "engine/Transform.h"

namespace engine {

float Camera::PixelsPerUnit() const {
  // By default 1920 / (2 * 5) = 192 pixels per unit.
  return orthographicSize > 0 ? ViewHeight() / (2 * orthographicSize) : 1.f;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec3 centre = transform().position();
  float ppu = PixelsPerUnit();
  return {centre.x + (screen.x - _screenSize.x / 2) / ppu, centre.y - (screen.y - ViewHeight() / 2) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 centre = transform().position();
  float ppu = PixelsPerUnit();
  return {_screenSize.x / 2 + (world.x - centre.x) * ppu, ViewHeight() / 2 - (world.y - centre.y) * ppu};
}

}  // namespace engine
