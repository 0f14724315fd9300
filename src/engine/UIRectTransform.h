#pragma once
// The rectangle of a UI element, placed in its parent's rectangle the usual way:
// the anchors pick a box inside the parent (normalised, 0,0 bottom-left), sizeDelta
// grows that box, and anchoredPosition moves the pivot away from the anchors' pivot
// point. Canvas units throughout; y up.
//
// The transform's local scale scales the element and its children about the pivot
// (show/hide and "grow when selected" animations); its z rotation turns the drawing.
// The transform's position is not used by UI elements.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UIRect.h"

namespace engine {

class TemplateFieldReader;

class RectTransform : public ComponentT<RectTransform> {
 public:
  RectTransform() { SetHooks(0); }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // Fills the parent, with optional insets.
  void Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);
  // Fixed size, anchored and pivoted at `anchor` of the parent (e.g. {0.5, 1} top centre).
  void Place(Vec2 anchor, Vec2 position, Vec2 size);

  // The layout rectangle in canvas units (no scale applied), from the parent's.
  UIRect Rect() const;
  // This element's rectangle inside a given parent rectangle, ignoring layout groups.
  UIRect RectIn(const UIRect& parent) const;
  // The rectangle of the nearest RectTransform or Canvas above, or an empty one.
  UIRect ParentRect() const;

  void ReadFields(TemplateFieldReader& reader);
};

}  // namespace engine
