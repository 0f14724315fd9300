#pragma once
// The bar's handle: a tap folds the bar away or brings it back; holding it longer
// than _longTapThreshold (real seconds) opens the full panel, and the release after
// that changes nothing. A press that turned into a drag is the DragHandler's.
#include "debugtool/DebugToolBehaviour.h"
#include "engine/Event.h"
#include "engine/UIPointerArea.h"

namespace Quarnel::DebugTool {

class Window;

class SwitchScreenModeButton : public engine::ComponentT<SwitchScreenModeButton, DebugToolBehaviour> {
 public:
  static constexpr float TAP_MOVE_LIMIT = 20;  // canvas units a tap may wander

  SwitchScreenModeButton() { SetHooks(engine::HOOK_UPDATE); }
  SwitchScreenModeButton(const SwitchScreenModeButton& other);

  void OnPointerDown();
  void OnPointerUp(bool dragged);

  void Awake() override;
  void Update() override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  float Now() const;

  float _longTapThreshold = 0.5f;
  engine::Ref<Window> _window;
  engine::Ref<engine::UIPointerArea> _area;
  bool _wasDown = false;
  bool _wasLongDown = false;
  float _downTimestamp = 0;
  engine::Subscription _down;
  engine::Subscription _up;
};

}  // namespace Quarnel::DebugTool
