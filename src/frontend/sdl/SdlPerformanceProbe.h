#pragma once
// The window's answers to the performance overlay: the real length of each frame
// (measured by the frame loop), this process' resident memory, the audio device as
// SDL sees it (once the speaker has started SDL's audio) and the device: platform,
// cores, memory, renderer and the drawn size.
#include <string>

#include "engine/PerformanceProbe.h"

namespace frontend {

class Window;

class SdlPerformanceProbe : public engine::PerformanceProbe {
 public:
  void SetWindow(const Window* window) { _window = window; }
  // The frame loop, once per frame.
  void FrameDone(double seconds) { _lastFrame = seconds; }

  double LastFrameSeconds() const override { return _lastFrame; }
  std::optional<uint64_t> ResidentBytes() const override { return engine::ProcessResidentBytes(); }
  std::string AudioState() override;
  engine::DeviceInfo Device() const override;

 private:
  const Window* _window = nullptr;  // owned by the app, which outlives every frame
  double _lastFrame = 0;
};

}  // namespace frontend
