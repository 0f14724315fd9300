#pragma once
// Lays its active children side by side, left to right in child order, inside its
// rectangle less the padding, `spacing` apart. The group drives the children's
// rectangles (their anchors and sizeDelta are then ignored, except the height when
// childControlHeight is off). Widths follow LayoutElement; a child without one
// counts as min 0, preferred its sizeDelta.x when widths are not controlled.
#include <vector>

#include "engine/Component.h"
#include "engine/UIRect.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"

namespace engine {

class TemplateFieldReader;

struct UIPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
  void ReadFields(TemplateFieldReader& reader);
};

class HorizontalLayoutGroup : public ComponentT<HorizontalLayoutGroup> {
 public:
  HorizontalLayoutGroup() { SetHooks(0); }

  UIPadding padding;
  float spacing = 0;
  // Where the row sits when the children don't fill the width, and where a child
  // shorter than the row sits vertically.
  TextAlignment childAlignment = TextAlignment::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  // Children without flexible width share the leftover space evenly.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = true;

  struct Slot {
    Ref<RectTransform> child;
    UIRect rect;  // canvas units
  };
  // The rectangles of the laid-out children, given the group's own rectangle.
  std::vector<Slot> Arrange(const UIRect& ownRect) const;
  // Whether this group places `child` (active, a direct child, not ignoring layout).
  bool Drives(const RectTransform& child) const;

  void ReadFields(TemplateFieldReader& reader);

 private:
  std::vector<Ref<RectTransform>> LaidOutChildren() const;
};

}  // namespace engine
