/*
 * Turns browser callbacks into queued events that the game takes when it is ready for them. The
 * callbacks get the WebInput as their user pointer and just append to a queue or set the pause
 * latch. Feed later hands everything over in arrival order, pointer events before keys, and
 * empties both queues. Positions stay in CSS pixels until then, so they are converted with the
 * ratio and offset of the frame that uses them.
 */
#include "frontend/web/WebInput.h"

#include <emscripten/html5.h>

namespace webfront {

namespace {

constexpr int64_t MOUSE = draw::DrivingPointer::MOUSE;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
  auto& input = *static_cast<WebInput*>(user);
  // A cancelled touch falls through to Up like a lifted one, so a finger the browser takes away is
  // released too.
  WebInput::Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebInput::Phase::Down
                          : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebInput::Phase::Move
                                                               : WebInput::Phase::Up;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    // The list also holds fingers that did not change. Without this test, lifting one finger would
    // push an Up for another still resting on the canvas.
    if (!t.isChanged) continue;
    input.Push({phase, static_cast<int64_t>(t.identifier), static_cast<float>(t.targetX),
                static_cast<float>(t.targetY)});
  }
  return EM_TRUE;  // no scrolling, zooming or synthesized mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
  // Presses and releases count for the primary button (0) alone; moves pass whatever the button
  // field says.
  if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  auto& input = *static_cast<WebInput*>(user);
  WebInput::Phase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? WebInput::Phase::Down
                          : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? WebInput::Phase::Move
                                                               : WebInput::Phase::Up;
  input.Push({phase, MOUSE, static_cast<float>(event->targetX), static_cast<float>(event->targetY)});
  return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* user) {
  if (event->repeat) return EM_FALSE;
  std::string key = event->key;
  // "w" becomes "W", so Shift and Caps Lock make no difference to letters; longer names such as
  // "Escape" stay as they are.
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
  static_cast<WebInput*>(user)->PushKey(key);
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  static_cast<WebInput*>(user)->SetHidden(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

// The browser keeps `this` for its callbacks, so the object must not move or die while they are
// registered. Keys are taken from the window because a canvas does not normally have the keyboard
// focus.
void WebInput::Attach(const char* canvas) {
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(canvas, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
}

void WebInput::Feed(engine::Scene& scene, float ratio, engine::Vec2 offset) {
  // With ratio 2 and offset 30, a touch at CSS x 100 reaches the scene at 100 * 2 - 30 = 170.
  for (const auto& e : _queue) _pointer.Feed(scene, e.finger, e.phase, {e.x * ratio - offset.x, e.y * ratio - offset.y});
  _queue.clear();
  for (const auto& key : _keys) scene.input().PressKeyPending(key);
  _keys.clear();
}

}  // namespace webfront
