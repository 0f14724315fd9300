/*
 * Pointer events and the per-frame Update share two flags that tell a tap from a hold. _wasDown
 * marks a press that may still become either, and _wasLongDown marks a hold that has already acted
 * and whose release must be swallowed. Update opens the full panel while the pointer is still
 * down; OnPointerUp handles taps.
 */
#include "debugtool/SwitchScreenModeButton.h"

#include "debugtool/Window.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/Time.h"

namespace Quarnel::DebugTool {

// Press state and subscriptions are left out, so a copy starts with no press pending.
SwitchScreenModeButton::SwitchScreenModeButton(const SwitchScreenModeButton& other)
    : ComponentT(other), _longTapThreshold(other._longTapThreshold) {
  SetHooks(engine::HOOK_UPDATE);
}

void SwitchScreenModeButton::Awake() {
  _window = gameObject().GetComponentInParent<Window>();
  auto area = GetComponent<engine::UIPointerArea>();
  _area = area;
  if (!area) {
    Err("needs a UIPointerArea on its object");
    return;
  }
  engine::Ref<SwitchScreenModeButton> self(this);
  engine::Ref<engine::UIPointerArea> areaRef = area;
  _down = area->PointerDown.Subscribe([self](engine::Vec2) {
    if (self) self->OnPointerDown();
  });
  _up = area->PointerUp.Subscribe([self, areaRef](engine::Vec2) {
    if (self && areaRef) self->OnPointerUp(areaRef->Moved() > TAP_MOVE_LIMIT);
  });
}

float SwitchScreenModeButton::Now() const { return time().unscaledTime; }

void SwitchScreenModeButton::OnPointerDown() {
  _downTimestamp = Now();
  _wasDown = true;
}

void SwitchScreenModeButton::Update() {
  if (_wasDown && _area && _area->Moved() > TAP_MOVE_LIMIT) _wasDown = false;  // a drag, not a hold
  // The hold must exceed the threshold: at 0.5 s exactly nothing happens yet.
  if (!_wasDown || Now() - _downTimestamp <= _longTapThreshold) return;
  if (_window) _window->SwitchMode(Window::ScreenMode::Full);
  _wasDown = false;
  _wasLongDown = true;
}

void SwitchScreenModeButton::OnPointerUp(bool dragged) {
  bool wasTap = _wasDown && !dragged;
  _wasDown = false;
  // Without this the release ending a hold would leave _wasLongDown set, and the next tap would be
  // swallowed instead.
  if (_wasLongDown) {
    _wasLongDown = false;
    return;
  }
  if (!wasTap || !_window) return;
  // The else matters: the first switch changes the current mode, and a second separate test would
  // fold the bar again at once.
  if (_window->CurrentScreenMode() == Window::ScreenMode::Hided) _window->SwitchMode(Window::ScreenMode::Minimal);
  else if (_window->CurrentScreenMode() == Window::ScreenMode::Minimal) _window->SwitchMode(Window::ScreenMode::Hided);
}

void SwitchScreenModeButton::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_longTapThreshold", _longTapThreshold);
}

}  // namespace Quarnel::DebugTool
