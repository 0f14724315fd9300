#pragma once
// An Event member for components: a cloned component starts with no subscribers
// (the handlers belong to the original's listeners), so the component keeps its
// implicit copy constructor.
#include "engine/Event.h"

namespace engine {

template <typename... Args>
class UIFreshEvent : public Event<Args...> {
 public:
  UIFreshEvent() = default;
  UIFreshEvent(const UIFreshEvent&) : Event<Args...>() {}
  UIFreshEvent& operator=(const UIFreshEvent&) { return *this; }
};

}  // namespace engine
