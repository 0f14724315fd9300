#pragma once
// A screen binding: the button on the same object raises a named UI event.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class EventUIDispatcher;
namespace engine {
class TemplateFieldReader;
}

class UIEventButton : public engine::ComponentT<UIEventButton> {
 public:
  UIEventButton() { SetHooks(0); }
  UIEventButton(const UIEventButton& other) : ComponentT(other), _event(other._event) { SetHooks(0); }

  void Inject(engine::Container& container) override;
  void Awake() override;
  void ReadFields(engine::TemplateFieldReader& reader);
  void Click();

 private:
  std::string _event;
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Subscription _click;
};
