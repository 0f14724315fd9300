/*
 * Turns the drags of a UIPointerArea on the same object into mode switches of the parent Window,
 * with the parent MainView telling which direction counts.
 */
#include "debugtool/DragHandler.h"

#include <cmath>

#include "debugtool/MainView.h"
#include "debugtool/Window.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIPointerArea.h"

namespace Quarnel::DebugTool {

void DragHandler::Awake() {
  _view = gameObject().GetComponentInParent<MainView>();
  _window = gameObject().GetComponentInParent<Window>();
  auto area = GetComponent<engine::UIPointerArea>();
  if (!area) {
    Err("needs a UIPointerArea on its object");
    return;
  }
  // The callback holds a Ref and tests it, so a drag that arrives after this handler is gone does
  // nothing.
  engine::Ref<DragHandler> self(this);
  _drags = area->Dragged.Subscribe([self](engine::Vec2 delta) {
    if (self) self->OnDrag(delta);
  });
}

void DragHandler::OnDrag(engine::Vec2 delta) {
  if (!_view || !_window) return;
  bool collapse;
  // Only movement across the bar counts: with the threshold at 0.3, {5, 0.2} on a horizontal bar
  // is ignored, while {0, 2} folds it, or unfolds it when reversed.
  if (_view->Orientation() == MainView::OrientationMode::Hor) {
    if (std::abs(delta.y) <= _threshold) return;
    collapse = _view->IsReversed() ? delta.y < 0 : delta.y > 0;
  } else {
    if (std::abs(delta.x) <= _threshold) return;
    collapse = _view->IsReversed() ? delta.x > 0 : delta.x < 0;
  }
  if (collapse) _window->SwitchModeUp();
  else _window->SwitchModeDown();
}

void DragHandler::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_threshold", _threshold); }

}  // namespace Quarnel::DebugTool
