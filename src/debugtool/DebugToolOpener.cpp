/*
 * Opens and closes the tool's canvas by a key or by a long press in one screen corner. Awake
 * settles the canvas and its first state, and Update then checks both inputs on each call. The
 * press is tracked across updates by finger index, start time and a flag that it has already
 * toggled.
 */
#include "debugtool/DebugToolOpener.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/Time.h"

namespace Quarnel::DebugTool {

// Copies the settings only, so a clone does not inherit a press in progress.
DebugToolOpener::DebugToolOpener(const DebugToolOpener& other)
    : ComponentT(other),
      _key(other._key),
      _cornerFraction(other._cornerFraction),
      _longPressSeconds(other._longPressSeconds),
      _openOnStart(other._openOnStart),
      _canvas(other._canvas) {
  SetHooks(engine::HOOK_UPDATE);
}

void DebugToolOpener::Awake() {
  // A canvas set in the template wins over one on this object.
  if (!_canvas) _canvas = GetComponent<engine::Canvas>();
  if (!_canvas) Err("no canvas to open");
  SetOpen(_openOnStart);
}

void DebugToolOpener::SetOpen(bool open) {
  if (_canvas) _canvas->SetEnabled(open);
}

void DebugToolOpener::Update() {
  // An empty key name turns the keyboard route off and leaves the corner press working.
  if (!_key.empty() && scene()->input().GetKeyDown(_key)) Toggle();
  WatchCorner();
}

bool DebugToolOpener::InCorner(engine::Vec2 screen) const {
  engine::Vec2 size = _canvas ? _canvas->ScreenSize() : engine::Vec2{1080, 1920};
  // The shorter side sets the size, so the corner is square. With the 1080 by 1920 fallback and a
  // fraction of 0.1, it reaches 108 from zero on both axes.
  float corner = std::min(size.x, size.y) * _cornerFraction;
  return screen.x >= 0 && screen.y >= 0 && screen.x <= corner && screen.y <= corner;
}

void DebugToolOpener::WatchCorner() {
  float now = time().unscaledTime;
  bool held = false;
  for (const auto& finger : scene()->input().Fingers()) {
    // A press must begin in the corner, and only while no finger is tracked; a negative _finger
    // means none. Sliding into the corner does not start one.
    if (finger.down && _finger < 0 && InCorner(finger.screenPosition)) {
      _finger = finger.index;
      _downTime = now;
      _fired = false;
    }
    if (finger.index != _finger) continue;
    // Stays false if the tracked finger is lifted, leaves the corner or is gone from the list, and
    // the press is then forgotten.
    held = finger.isActive && !finger.up && InCorner(finger.screenPosition);
  }
  if (!held) {
    _finger = -1;
    return;
  }
  // With a limit of 1.5, a press begun at 10.0 toggles on the first update at or after 11.5.
  // _fired then blocks repeats until a new press begins.
  if (!_fired && now - _downTime >= _longPressSeconds) {
    _fired = true;
    Toggle();
  }
}

void DebugToolOpener::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_canvas); }

void DebugToolOpener::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_key", _key)
      .Field("_cornerFraction", _cornerFraction)
      .Field("_longPressSeconds", _longPressSeconds)
      .Field("_openOnStart", _openOnStart)
      .Field("_canvas", _canvas);
}

}  // namespace Quarnel::DebugTool
