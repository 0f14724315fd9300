#include "frontend/sdl/SdlPerformanceProbe.h"

#include <fmt/format.h>

#include "frontend/sdl/SdlHandles.h"
#include "frontend/sdl/Window.h"

namespace frontend {

// SDL's audio is started by the speaker on a thread of its own, never here: probing the
// devices takes longer than a frame.
std::string SdlPerformanceProbe::AudioState() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return "unavailable, not started";
  const char* driver = SDL_GetCurrentAudioDriver();
  int outputs = SDL_GetNumAudioDevices(0);
  std::string devices = outputs < 0 ? "outputs unknown" : fmt::format("{} output{}", outputs, outputs == 1 ? "" : "s");
  const char* status = SDL_GetAudioStatus() == SDL_AUDIO_PLAYING ? "playing" : "nothing playing";
  return fmt::format("{}, {}, {}", driver ? driver : "no driver", devices, status);
}

engine::DeviceInfo SdlPerformanceProbe::Device() const {
  engine::DeviceInfo info;
  info.Platform = SDL_GetPlatform();
  info.Cores = SDL_GetCPUCount();
  info.RamMegabytes = SDL_GetSystemRAM();
  if (_window) {
    info.Renderer = _window->RendererName();
    Viewport viewport = _window->CurrentViewport();
    info.Width = viewport.width;
    info.Height = viewport.height;
  }
  return info;
}

}  // namespace frontend
