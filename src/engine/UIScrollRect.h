#pragma once
// A scroll view: `content` (anchored at the top-left of this element, its sizeDelta
// its full size) slides inside this element's rectangle as a finger drags. Put a
// RectMask on the same object to cut off what is outside.
//
// The position is normalised per axis: horizontal 0 shows the left end, 1 the right;
// vertical 1 shows the top, 0 the bottom. Content no larger than the view does not move.
// A drag that starts on a button inside the view is handed to the view by the
// UIEventSystem once it moves far enough.
#include "engine/UIFreshEvent.h"
#include "engine/UIRectTransform.h"
#include "engine/UISelectable.h"

namespace engine {

class UIScrollRect : public ComponentT<UIScrollRect, UISelectable> {
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;

  UIFreshEvent<Vec2> Dragged;  // the pointer's move of one frame, canvas units
  UIFreshEvent<> EndDrag;

  float HorizontalNormalizedPosition() const { return _position.x; }
  float VerticalNormalizedPosition() const { return _position.y; }
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  // Places the content for the current position (after the content changed size).
  void Refresh();
  // How far the content reaches past the view, per axis (0 when it fits).
  Vec2 Overflow() const;

  bool TakesDrags() const override { return true; }
  void Awake() override { Refresh(); }
  void OnPointerDown(Vec2 canvasPoint) override;
  void OnDrag(Vec2 canvasPoint) override;
  void OnPointerUp(Vec2 canvasPoint) override;
  void RemapRefs(const CloneMap& map) override;

  void ReadFields(TemplateFieldReader& reader);

 private:
  Vec2 _position{0, 1};
  Vec2 _lastPoint{};
  bool _dragging = false;
};

}  // namespace engine
