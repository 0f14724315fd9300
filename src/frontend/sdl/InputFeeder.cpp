/*
 * Sorts SDL events into pointer input, key presses, pause changes and quit or screenshot flags.
 * Mouse and touch positions are both turned into output pixels and then viewport pixels before
 * they reach the shared pointer, so the scene sees one coordinate system. Pointer and key input
 * goes to the scene at once, while the flags wait until the frame loop asks for them.
 */
#include "frontend/sdl/InputFeeder.h"

namespace frontend {

using engine::Vec2;
using Phase = draw::DrivingPointer::Phase;
constexpr int64_t MOUSE = draw::DrivingPointer::MOUSE;

void InputFeeder::Handle(const SDL_Event& event, engine::Scene& scene, const OutputGeometry& output) {
  const Viewport& viewport = output.viewport;
  switch (event.type) {
    case SDL_QUIT: _quit = true; return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      Vec2 window{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      if (event.type == SDL_MOUSEMOTION) window = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      // Mouse positions come in window units, which differ from pixels on high-density displays:
      // with a scale of 2, (100, 50) becomes (200, 100) before the viewport is applied.
      return OnMouse(event, scene, viewport.ToScreen({window.x * output.outputScale.x, window.y * output.outputScale.y}));
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // SDL gives finger positions as fractions of the window, so 0.5 on an output 1280 pixels
      // wide is 640.
      Vec2 point{event.tfinger.x * output.outputSize.x, event.tfinger.y * output.outputSize.y};
      return OnTouch(event, scene, viewport.ToScreen(point));
    }
    case SDL_KEYDOWN:
      // A held key counts as one press; its automatic repeats are dropped.
      if (event.key.repeat) return;
      // There is no return here, so F12 also reaches the scene as a key press.
      if (event.key.keysym.sym == SDLK_F12) _screenshot = true;
      scene.input().PressKeyPending(SDL_GetKeyName(event.key.keysym.sym));
      return;
    case SDL_WINDOWEVENT: return OnWindow(event.window);
    default: return;
  }
}

void InputFeeder::OnMouse(const SDL_Event& event, engine::Scene& scene, Vec2 screen) {
  if (event.button.which == SDL_TOUCH_MOUSEID) return;  // the touch itself comes as well
  bool left = event.button.button == SDL_BUTTON_LEFT;
  if (event.type == SDL_MOUSEBUTTONDOWN && left) _pointer.Feed(scene, MOUSE, Phase::Down, screen);
  else if (event.type == SDL_MOUSEBUTTONUP && left) _pointer.Feed(scene, MOUSE, Phase::Up, screen);
  else if (event.type == SDL_MOUSEMOTION) _pointer.Feed(scene, MOUSE, Phase::Move, screen);
}

void InputFeeder::OnTouch(const SDL_Event& event, engine::Scene& scene, Vec2 screen) {
  Phase phase = event.type == SDL_FINGERDOWN ? Phase::Down : event.type == SDL_FINGERUP ? Phase::Up : Phase::Move;
  _pointer.Feed(scene, static_cast<int64_t>(event.tfinger.fingerId), phase, screen);
}

void InputFeeder::OnWindow(const SDL_WindowEvent& event) {
  // Losing focus counts as going to the background: the offline clock is stored then.
  if (event.event == SDL_WINDOWEVENT_MINIMIZED || event.event == SDL_WINDOWEVENT_FOCUS_LOST) _pause.Set(true);
  if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_SHOWN ||
      event.event == SDL_WINDOWEVENT_FOCUS_GAINED)
    _pause.Set(false);
  if (event.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
}

// Reading clears the flag, so one key press gives one screenshot; presses between two calls merge
// into one.
bool InputFeeder::TakeScreenshotRequest() {
  bool requested = _screenshot;
  _screenshot = false;
  return requested;
}

}  // namespace frontend
