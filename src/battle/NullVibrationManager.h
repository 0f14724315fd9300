#pragma once
// Haptics on a machine without them: nothing happens.
#include "battle/IVibrationManager.h"

class NullVibrationManager : public IVibrationManager {
 public:
  void VibratePeekTimeout() override {}
};
