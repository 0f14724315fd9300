#pragma once
// The part of the window the game draws in: the whole window while its shape is
// between a 9:16 phone held upright and a 16:9 one on its side, centred with bars
// beyond that. Pixels of the renderer's output (HiDPI: device pixels).
#include "engine/Math.h"

namespace frontend {

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;

  engine::Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  // Output pixels to viewport pixels (the engine's screen coordinates).
  engine::Vec2 ToScreen(engine::Vec2 output) const {
    return {output.x - static_cast<float>(x), output.y - static_cast<float>(y)};
  }
  bool operator==(const Viewport&) const = default;

  static constexpr float MIN_ASPECT = 9.f / 16.f;
  static constexpr float MAX_ASPECT = 16.f / 9.f;
  static Viewport Fit(int outputWidth, int outputHeight);
};

// Where the window's points land in the renderer's output this frame.
struct OutputGeometry {
  Viewport viewport;
  engine::Vec2 outputScale{1, 1};  // renderer pixels per window point
  engine::Vec2 outputSize;         // renderer pixels
};

}  // namespace frontend
