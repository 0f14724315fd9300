#pragma once
// SDL events into the engine's input: the mouse's left button and the first touch
// are finger 0 (in viewport pixels, like Camera::ScreenToWorldPoint), marked over the
// UI when the UI takes the point; key presses go on by their SDL names ("W", "L",
// "Escape", "F12").
#include <cstdint>

#include "engine/Scene.h"
#include "frontend/sdl/SdlHandles.h"
#include "frontend/sdl/Viewport.h"

namespace frontend {

class InputFeeder {
 public:
  void Handle(const SDL_Event& event, engine::Scene& scene, const OutputGeometry& output);

  bool QuitRequested() const { return _quit; }
  // The window went to the background (minimised) or came back since the last call.
  bool TakePauseChange(bool& paused);
  bool TakeScreenshotRequest();

 private:
  void Finger(engine::Scene& scene, engine::Vec2 screen, bool down, bool up);
  void OnMouse(const SDL_Event& event, engine::Scene& scene, engine::Vec2 screen);
  void OnTouch(const SDL_Event& event, engine::Scene& scene, engine::Vec2 screen);
  void OnWindow(const SDL_WindowEvent& event);

  bool _quit = false;
  bool _mouseDown = false;
  int64_t _touchId = -1;
  bool _pauseChanged = false;
  bool _paused = false;
  bool _screenshot = false;
};

}  // namespace frontend
