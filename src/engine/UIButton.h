#pragma once
// A pressable element: OnClick fires when a finger goes down and up on it while it
// is interactable. Code may also Click() it (screen bindings, tests).
#include "engine/UIFreshEvent.h"
#include "engine/UISelectable.h"

namespace engine {

class UIButton : public ComponentT<UIButton, UISelectable> {
 public:
  UIFreshEvent<> OnClick;

  // Fires OnClick when interactable; returns whether it did.
  bool Click();
  void OnPointerClick(Vec2 canvasPoint) override;

  void ReadFields(TemplateFieldReader& reader);
};

}  // namespace engine
