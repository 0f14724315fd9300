#pragma once
// A plain touch area: raises what the finger does on it (down, each move, up), for
// components that read presses and drags themselves (a long-tap handle, a drag grip).
// Points and moves are canvas units; Moved is the farthest the finger got from where
// it went down, so a listener can tell a tap from a drag.
#include "engine/UIFreshEvent.h"
#include "engine/UISelectable.h"

namespace engine {

class UIPointerArea : public ComponentT<UIPointerArea, UISelectable> {
 public:
  UIFreshEvent<Vec2> PointerDown;
  UIFreshEvent<Vec2> Dragged;  // the move of one frame
  UIFreshEvent<Vec2> PointerUp;

  float Moved() const { return _moved; }
  bool TakesDrags() const override { return true; }
  void OnPointerDown(Vec2 canvasPoint) override;
  void OnDrag(Vec2 canvasPoint) override;
  void OnPointerUp(Vec2 canvasPoint) override;

  void ReadFields(TemplateFieldReader& reader) { ReadSelectableFields(reader); }

 private:
  Vec2 _down{};
  Vec2 _last{};
  float _moved = 0;
};

}  // namespace engine
