#pragma once
// SDL events into the engine's input: the mouse's left button or the first touch
// drives finger 0 (draw::DrivingPointer, in viewport pixels like
// Camera::ScreenToWorldPoint); key presses go on by their SDL names ("W", "L",
// "Escape", "F12").
#include "engine/Scene.h"
#include "frontend/draw/DrivingPointer.h"
#include "frontend/draw/PauseLatch.h"
#include "frontend/sdl/SdlHandles.h"
#include "frontend/sdl/Viewport.h"

namespace frontend {

class InputFeeder {
 public:
  void Handle(const SDL_Event& event, engine::Scene& scene, const OutputGeometry& output);

  bool QuitRequested() const { return _quit; }
  // The window went to the background (minimised) or came back since the last call.
  bool TakePauseChange(bool& paused) { return _pause.Take(paused); }
  bool TakeScreenshotRequest();

 private:
  void OnMouse(const SDL_Event& event, engine::Scene& scene, engine::Vec2 screen);
  void OnTouch(const SDL_Event& event, engine::Scene& scene, engine::Vec2 screen);
  void OnWindow(const SDL_WindowEvent& event);

  bool _quit = false;
  draw::DrivingPointer _pointer;
  draw::PauseLatch _pause;
  bool _screenshot = false;
};

}  // namespace frontend
