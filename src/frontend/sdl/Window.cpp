/*
 * Brings up SDL video, the window and its renderer in that order, and answers questions about
 * sizes by asking SDL anew each time, so a resize needs no bookkeeping here. Open fills in a
 * Window step by step; when a step fails it returns null, and the destructor undoes just the steps
 * that were done.
 */
#include "frontend/sdl/Window.h"

#include "engine/Log.h"

namespace frontend {

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  std::unique_ptr<Window> window(new Window());
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::Log::Error("Window", std::string("SDL video did not start: ") + SDL_GetError());
    return nullptr;
  }
  // Set only after SDL started, so the destructor never quits a subsystem that this window did not
  // start.
  window->_videoStarted = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window->_window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.width, options.height, flags));
  if (!window->_window) {
    engine::Log::Error("Window", std::string("Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window->_window.get(), MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
  if (!window->CreateRenderer(options)) return nullptr;
  return window;
}

bool Window::CreateRenderer(const WindowOptions& options) {
  if (!options.software) {
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, flags));
  }
  // Reached without a renderer when software was asked for or the accelerated one could not be
  // made. The vsync option has no effect on this path.
  if (!_renderer) _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!_renderer) {
    engine::Log::Error("Window", std::string("No renderer: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
  return true;
}

Window::~Window() {
  // The renderer goes before its window, and both before video shuts down. Left to the members'
  // own destructors, they would be released only after SDL_QuitSubSystem.
  _renderer.reset();
  _window.reset();
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Viewport Window::CurrentViewport() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
  return Viewport::Fit(w, h);
}

OutputGeometry Window::Geometry() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
  return {Viewport::Fit(w, h), OutputScale(), {static_cast<float>(w), static_cast<float>(h)}};
}

engine::Vec2 Window::OutputScale() const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(_window.get(), &ww, &wh);
  SDL_GetRendererOutputSize(_renderer.get(), &ow, &oh);
  // A window without area counts as 1:1, which avoids dividing by zero. Otherwise a 540 point
  // window with 1080 pixels of output gives 2.
  if (ww <= 0 || wh <= 0) return {1, 1};
  return {static_cast<float>(ow) / static_cast<float>(ww), static_cast<float>(oh) / static_cast<float>(wh)};
}

std::string Window::RendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(_renderer.get(), &info) != 0 || !info.name) return "unknown";
  return info.name;
}

}  // namespace frontend
