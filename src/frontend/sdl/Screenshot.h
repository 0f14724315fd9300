#pragma once
// What the renderer drew, read back before it is presented, and saved as PNG.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "frontend/sdl/SdlHandles.h"

namespace frontend {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top

  engine::Color At(int x, int y) const;
};

// The whole output, bars included. Nothing when the renderer cannot read back.
std::optional<Image> CaptureRenderer(SDL_Renderer* renderer);
bool WritePng(const Image& image, const std::string& path);
// A file name from a free-form shot name: letters, digits, '-', '_' and '.' only, so
// a name cannot point outside the screenshot folder.
std::string SafeShotName(const std::string& name);

}  // namespace frontend
