#pragma once
// The game window and its renderer: a hardware renderer where one is available and
// the software renderer otherwise (or when asked), HiDPI aware, resizable, portrait
// by default like a phone.
#include <memory>
#include <string>

#include "frontend/sdl/SdlHandles.h"
#include "frontend/sdl/Viewport.h"

namespace frontend {

// The smallest window the screens are laid out for (a small phone either way up).
inline constexpr int MIN_WINDOW_WIDTH = 360;
inline constexpr int MIN_WINDOW_HEIGHT = 360;

struct WindowOptions {
  std::string title = "Tarvo";
  int width = 540;   // window size in screen points; the renderer may have more pixels
  int height = 960;
  bool software = false;
  bool vsync = true;
};

class Window {
 public:
  // Null, with an error logged, when SDL cannot open a window here.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* Renderer() const { return _renderer.get(); }
  Viewport CurrentViewport() const;
  OutputGeometry Geometry() const;
  // Renderer pixels per window point (2 on a HiDPI screen), for mouse positions.
  engine::Vec2 OutputScale() const;
  std::string RendererName() const;

 private:
  Window() = default;
  bool CreateRenderer(const WindowOptions& options);

  WindowHandle _window;
  RendererHandle _renderer;
  bool _videoStarted = false;
};

}  // namespace frontend
