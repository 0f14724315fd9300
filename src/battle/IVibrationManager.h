#pragma once
// Haptics as the battle uses them. Absent from the container: no vibration.
#include "engine/Ref.h"

class IVibrationManager : public engine::Object {
 public:
  // A short vibration, rate-limited by the service.
  virtual void VibratePeekTimeout() = 0;
  // A short vibration, every time (the touch input's selection feedback). Haptics
  // stand-ins that only care about hits may leave it out.
  virtual void VibratePeek() {}
};
