#pragma once
// A screen binding: the button on the same object shows (or hides) a view that
// sits outside the screen graph, such as the settings panel over the menu.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/UIView.h"

namespace engine {
class TemplateFieldReader;
}

class UIShowViewButton : public engine::ComponentT<UIShowViewButton> {
 public:
  UIShowViewButton() { SetHooks(0); }
  UIShowViewButton(const UIShowViewButton& other) : ComponentT(other), _view(other._view), _show(other._show) {
    SetHooks(0);
  }

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override { map.RemapInPlace(_view); }
  void ReadFields(engine::TemplateFieldReader& reader);
  void Click();

 private:
  engine::Ref<engine::UIView> _view;
  bool _show = true;
  engine::Subscription _click;
};
