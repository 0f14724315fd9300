/*
 * Reads the renderer's output back into an RGBA image and writes such an image to disk as a PNG.
 * CaptureRenderer has to run before the frame is presented, since SDL leaves the back buffer
 * undefined afterwards. SafeShotName is the separate step that makes a free-form name fit for a
 * path.
 */
#include "frontend/sdl/Screenshot.h"

#include <cctype>

#include <stb_image_write.h>

#include "engine/Log.h"

namespace frontend {

engine::Color Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color::Clear();
  // Four bytes a pixel, row by row: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 =
  // 92.
  const uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

std::optional<Image> CaptureRenderer(SDL_Renderer* renderer) {
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  // The read is bounded by the viewport, so it is widened to the whole output first and put back
  // afterwards, even when the read fails.
  SDL_RenderSetViewport(renderer, nullptr);
  Image image;
  SDL_GetRendererOutputSize(renderer, &image.width, &image.height);
  image.rgba.resize(static_cast<size_t>(image.width * image.height * 4));
  int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
  SDL_RenderSetViewport(renderer, &viewport);
  if (result != 0) {
    engine::Log::Error("Screenshot", std::string("Cannot read the frame back: ") + SDL_GetError());
    return std::nullopt;
  }
  return image;
}

bool WritePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0) return false;
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    engine::Log::Error("Screenshot", "Cannot write " + path);
    return false;
  }
  return true;
}

std::string SafeShotName(const std::string& name) {
  std::string safe;
  for (char c : name) {
    // The cast matters: isalnum is undefined for negative values, and char may be signed.
    bool keep = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    // One '_' for each refused byte: "../x" becomes ".._x" here and "_x" once the leading dots are
    // gone.
    safe.push_back(keep ? c : '_');
  }
  while (!safe.empty() && safe.front() == '.') safe.erase(safe.begin());  // no hidden files, no ".."
  return safe.empty() ? "shot" : safe;
}

}  // namespace frontend
