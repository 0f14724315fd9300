#pragma once
// The device's haptic feedback: a light pulse and a stronger one.
#include "engine/Ref.h"

namespace engine {

enum class HapticPulse { Peek, Pop };

class IHaptics : public Object {
 public:
  virtual void Play(HapticPulse pulse) = 0;
};

// No haptic device: a debug-level log line instead.
class LogHaptics : public IHaptics {
 public:
  void Play(HapticPulse pulse) override;
};

}  // namespace engine
