#pragma once
// Dragging a bar (or its handle) toward its edge folds it away, away from the edge
// brings it back. Moves of a frame below _threshold (canvas units) across the bar do
// nothing.
#include "debugtool/DebugToolBehaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace Quarnel::DebugTool {

class MainView;
class Window;

class DragHandler : public engine::ComponentT<DragHandler, DebugToolBehaviour> {
 public:
  DragHandler() { SetHooks(0); }
  DragHandler(const DragHandler& other) : ComponentT(other), _threshold(other._threshold) { SetHooks(0); }

  void OnDrag(engine::Vec2 delta);

  void Awake() override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  float _threshold = 0.3f;
  engine::Ref<MainView> _view;
  engine::Ref<Window> _window;
  engine::Subscription _drags;
};

}  // namespace Quarnel::DebugTool
