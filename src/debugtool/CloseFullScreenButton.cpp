/*
 * On a click, switches the Window found among its parents from full mode to its saved screen mode.
 */
#include "debugtool/CloseFullScreenButton.h"

#include "debugtool/Window.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"

namespace Quarnel::DebugTool {

void CloseFullScreenButton::Awake() {
  _window = gameObject().GetComponentInParent<Window>();
  auto button = GetComponent<engine::UIButton>();
  if (!button) {
    Err("needs a UIButton on its object");
    return;
  }
  // The handler holds a Ref and tests it before the call, instead of capturing a bare this.
  engine::Ref<CloseFullScreenButton> self(this);
  _clicks = button->OnClick.Subscribe([self] {
    if (self) self->OnClick();
  });
}

void CloseFullScreenButton::OnClick() {
  // The mode test makes a click do nothing while the window is not full.
  if (_window && _window->CurrentScreenMode() == Window::ScreenMode::Full) _window->SwitchMode(_window->SavedScreenMode());
}

}  // namespace Quarnel::DebugTool
