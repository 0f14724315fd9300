#include "frontend/sdl/InputFeeder.h"

#include "engine/UIHitTest.h"

namespace frontend {

using engine::Vec2;

void InputFeeder::Handle(const SDL_Event& event, engine::Scene& scene, const OutputGeometry& output) {
  const Viewport& viewport = output.viewport;
  switch (event.type) {
    case SDL_QUIT: _quit = true; return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      Vec2 window{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      if (event.type == SDL_MOUSEMOTION) window = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      return OnMouse(event, scene, viewport.ToScreen({window.x * output.outputScale.x, window.y * output.outputScale.y}));
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      Vec2 point{event.tfinger.x * output.outputSize.x, event.tfinger.y * output.outputSize.y};
      return OnTouch(event, scene, viewport.ToScreen(point));
    }
    case SDL_KEYDOWN:
      if (event.key.repeat) return;
      if (event.key.keysym.sym == SDLK_F12) _screenshot = true;
      scene.input().PressKeyPending(SDL_GetKeyName(event.key.keysym.sym));
      return;
    case SDL_WINDOWEVENT: return OnWindow(event.window);
    default: return;
  }
}

void InputFeeder::OnMouse(const SDL_Event& event, engine::Scene& scene, Vec2 screen) {
  if (event.button.which == SDL_TOUCH_MOUSEID) return;
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
    _mouseDown = true;
    Finger(scene, screen, true, false);
  } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
    _mouseDown = false;
    Finger(scene, screen, false, true);
  } else if (event.type == SDL_MOUSEMOTION && _mouseDown) {
    Finger(scene, screen, false, false);
  }
}

void InputFeeder::OnTouch(const SDL_Event& event, engine::Scene& scene, Vec2 screen) {
  int64_t id = event.tfinger.fingerId;
  if (event.type == SDL_FINGERDOWN && _touchId < 0 && !_mouseDown) {
    _touchId = id;
    Finger(scene, screen, true, false);
  } else if (id == _touchId && event.type == SDL_FINGERUP) {
    _touchId = -1;
    Finger(scene, screen, false, true);
  } else if (id == _touchId && event.type == SDL_FINGERMOTION) {
    Finger(scene, screen, false, false);
  }
}

void InputFeeder::Finger(engine::Scene& scene, Vec2 screen, bool down, bool up) {
  engine::Finger finger;
  finger.index = 0;
  finger.screenPosition = screen;
  finger.down = down;
  finger.up = up;
  finger.isActive = !up;
  finger.isOverUI = engine::IsOverUI(scene, screen);
  scene.input().SetFingerPending(finger);
}

void InputFeeder::OnWindow(const SDL_WindowEvent& event) {
  bool paused = _paused;
  // Losing focus counts as going to the background: the offline clock is stored then.
  if (event.event == SDL_WINDOWEVENT_MINIMIZED || event.event == SDL_WINDOWEVENT_FOCUS_LOST) paused = true;
  if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_SHOWN ||
      event.event == SDL_WINDOWEVENT_FOCUS_GAINED)
    paused = false;
  if (event.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
  if (paused != _paused) {
    _paused = paused;
    _pauseChanged = true;
  }
}

bool InputFeeder::TakePauseChange(bool& paused) {
  paused = _paused;
  bool changed = _pauseChanged;
  _pauseChanged = false;
  return changed;
}

bool InputFeeder::TakeScreenshotRequest() {
  bool requested = _screenshot;
  _screenshot = false;
  return requested;
}

}  // namespace frontend
