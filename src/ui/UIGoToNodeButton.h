#pragma once
// A screen binding: the button on the same object moves the screen graph to a named
// node (the store from the menu), without a UI event of its own.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class EventUIDispatcher;
namespace engine {
class TemplateFieldReader;
}

class UIGoToNodeButton : public engine::ComponentT<UIGoToNodeButton> {
 public:
  UIGoToNodeButton() { SetHooks(0); }
  UIGoToNodeButton(const UIGoToNodeButton& other) : ComponentT(other), _node(other._node) { SetHooks(0); }

  void Inject(engine::Container& container) override;
  void Awake() override;
  void ReadFields(engine::TemplateFieldReader& reader);
  void Click();

 private:
  std::string _node;
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Subscription _click;
};
