#include "frontend/web/WebInput.h"

#include <emscripten/html5.h>

#include "engine/UIHitTest.h"

namespace webfront {

namespace {

constexpr int64_t NONE = INT64_MIN;
constexpr int64_t MOUSE = -1;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
  auto& input = *static_cast<WebInput*>(user);
  WebInput::Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebInput::Phase::Down
                          : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebInput::Phase::Move
                                                               : WebInput::Phase::Up;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    if (!t.isChanged) continue;
    input.Push({phase, static_cast<int64_t>(t.identifier), static_cast<float>(t.targetX),
                static_cast<float>(t.targetY)});
  }
  return EM_TRUE;  // no scrolling, zooming or synthesized mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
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
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
  static_cast<WebInput*>(user)->PushKey(key);
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  static_cast<WebInput*>(user)->SetHidden(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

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

void WebInput::SetHidden(bool hidden) {
  if (hidden == _paused) return;
  _paused = hidden;
  _pauseChanged = true;
}

bool WebInput::TakePauseChange(bool& paused) {
  paused = _paused;
  bool changed = _pauseChanged;
  _pauseChanged = false;
  return changed;
}

void WebInput::Feed(engine::Scene& scene, float ratio, engine::Vec2 offset) {
  for (const auto& e : _queue) {
    engine::Vec2 screen{e.x * ratio - offset.x, e.y * ratio - offset.y};
    if (e.phase == Phase::Down && _active == NONE) {
      _active = e.finger;
      Finger(scene, screen, true, false);
    } else if (e.finger == _active && e.phase == Phase::Up) {
      _active = NONE;
      Finger(scene, screen, false, true);
    } else if (e.finger == _active && e.phase == Phase::Move) {
      Finger(scene, screen, false, false);
    }
  }
  _queue.clear();
  for (const auto& key : _keys) scene.input().PressKeyPending(key);
  _keys.clear();
}

void WebInput::Finger(engine::Scene& scene, engine::Vec2 screen, bool down, bool up) {
  engine::Finger finger;
  finger.index = 0;
  finger.screenPosition = screen;
  finger.down = down;
  finger.up = up;
  finger.isActive = !up;
  finger.isOverUI = engine::IsOverUI(scene, screen);
  scene.input().SetFingerPending(finger);
}

}  // namespace webfront
