#pragma once
// Opens and closes the debug tool in a running game: the key (F1 by default), or a
// finger held on the top-left corner of the screen for _longPressSeconds (real time),
// in held frames too (a paused match). Closed, the tool's canvas is not drawn and
// takes no touches; the tool itself keeps running, so its controls and the
// performance overlay stay as they are.
#include <string>

#include "debugtool/DebugToolBehaviour.h"
#include "engine/UICanvas.h"

namespace Quarnel::DebugTool {

class DebugToolOpener : public engine::ComponentT<DebugToolOpener, DebugToolBehaviour> {
 public:
  DebugToolOpener() { SetHooks(engine::HOOK_UPDATE | engine::HOOK_WHILE_HELD); }
  DebugToolOpener(const DebugToolOpener& other);

  bool IsOpen() const { return _canvas && _canvas->enabled(); }
  void SetOpen(bool open);
  void Toggle() { SetOpen(!IsOpen()); }

  void Awake() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  void WatchCorner();
  bool InCorner(engine::Vec2 screen) const;

  std::string _key = "F1";
  float _cornerFraction = 0.1f;  // of the screen's shorter side
  float _longPressSeconds = 1.0f;
  bool _openOnStart = false;
  engine::Ref<engine::Canvas> _canvas;
  int _finger = -1;  // the finger held on the corner, -1 when none
  float _downTime = 0;
  bool _fired = false;
};

}  // namespace Quarnel::DebugTool
