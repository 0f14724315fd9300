#pragma once
// What the platform tells the performance overlay: the real length of each frame and
// what the device has. The window's frontend implements it; a headless run binds none,
// and the overlay then reads the frame times off the scene's clock.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Ref.h"

namespace engine {

struct DeviceInfo {
  std::string Platform;
  int Cores = 0;
  int RamMegabytes = 0;  // 0: unknown
  std::string Renderer;
  int Width = 0;  // the drawn area, pixels
  int Height = 0;
};

class PerformanceProbe : public Object {
 public:
  // Real seconds of the last whole frame (update, drawing and presenting).
  virtual double LastFrameSeconds() const = 0;
  virtual std::optional<uint64_t> ResidentBytes() const = 0;
  // One line on the audio device: its driver and outputs, or why there is none.
  virtual std::string AudioState() = 0;
  virtual DeviceInfo Device() const = 0;
};

// The resident memory of this process where the system tells it (Linux), else none.
std::optional<uint64_t> ProcessResidentBytes();

}  // namespace engine
