#pragma once
// The device's rumble through SDL's haptics when one is there; otherwise the
// debug-level log line of engine::LogHaptics.
#include <SDL.h>

#include "engine/IHaptics.h"

namespace frontend {

class SdlHaptics : public engine::IHaptics {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Play(engine::HapticPulse pulse) override;
  bool HasDevice() const { return _device != nullptr; }

 private:
  SDL_Haptic* _device = nullptr;
  bool _subsystem = false;
  engine::LogHaptics _fallback;
};

// Opens an address in the desktop's browser.
void OpenUrlOnDesktop(const std::string& url);

}  // namespace frontend
