#pragma once
// Closes the full panel, back to the bar mode it was opened from.
#include "debugtool/DebugToolBehaviour.h"
#include "engine/Event.h"

namespace Quarnel::DebugTool {

class Window;

class CloseFullScreenButton : public engine::ComponentT<CloseFullScreenButton, DebugToolBehaviour> {
 public:
  CloseFullScreenButton() { SetHooks(0); }
  CloseFullScreenButton(const CloseFullScreenButton& other) : ComponentT(other) { SetHooks(0); }

  void OnClick();
  void Awake() override;
  void ReadFields(engine::TemplateFieldReader&) {}

 private:
  engine::Ref<Window> _window;
  engine::Subscription _clicks;
};

}  // namespace Quarnel::DebugTool
