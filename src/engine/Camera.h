#pragma once
// Orthographic camera: sees 2 * orthographicSize world units vertically, centred
// on its transform; the frontend tells it the screen size.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public ComponentT<Camera> {
 public:
  Camera() { SetHooks(0); }

  float orthographicSize = 5;
  // The share of the screen height at the bottom that the world leaves free (a
  // banner strip): the view is the screen above it.
  float bottomInset = 0;
  Color backgroundColor{0.12f, 0.13f, 0.16f, 1};

  Vec2 ScreenSize() const { return _screenSize; }
  void SetScreenSize(Vec2 pixels) { _screenSize = pixels; }
  float Aspect() const { return ViewHeight() > 0 ? _screenSize.x / ViewHeight() : 1.f; }
  float ViewHeight() const { return _screenSize.y * (1 - bottomInset); }

  // Screen pixels have y down from the top-left corner; world has y up.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  float PixelsPerUnit() const;

 private:
  Vec2 _screenSize{1080, 1920};
};

}  // namespace engine
