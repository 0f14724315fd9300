/*
 * Turns the events of the one followed pointer into updates of finger 0 on the scene's input.
 */
#include "frontend/draw/DrivingPointer.h"

#include "engine/UIHitTest.h"

namespace draw {

void DrivingPointer::Feed(engine::Scene& scene, int64_t pointer, Phase phase, engine::Vec2 screen) {
  if (phase == Phase::Down) {
    if (_active) return;
    _active = pointer;
  } else if (!Follows(pointer)) {
    return;
  } else if (phase == Phase::Up) {
    // Only the latch is released; the lift is still reported below, and the next Down can take
    // over.
    _active.reset();
  }
  engine::Finger finger;
  finger.index = 0;
  finger.screenPosition = screen;
  finger.down = phase == Phase::Down;
  finger.up = phase == Phase::Up;
  finger.isActive = !finger.up;
  finger.isOverUI = engine::IsOverUI(scene, screen);
  scene.input().SetFingerPending(finger);
}

}  // namespace draw
