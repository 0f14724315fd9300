#pragma once
// Alpha and input blocking for a whole UI subtree: the alphas of nested groups
// multiply; a subtree without blocksRaycasts is invisible to hit testing.
// UIView fades through the group on its object.
#include "engine/Component.h"

namespace engine {

class TemplateFieldReader;

class CanvasGroup : public ComponentT<CanvasGroup> {
 public:
  CanvasGroup() { SetHooks(0); }

  float alpha = 1;
  bool interactable = true;   // false: selectables below ignore the pointer
  bool blocksRaycasts = true;

  void ReadFields(TemplateFieldReader& reader);
};

}  // namespace engine
