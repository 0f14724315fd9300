#pragma once
// The UI framework's event channel: named UI events, delivered to every listener in
// subscription order inside the call that sends them. One channel per scene, owned
// by whoever assembles the scene and bound in its Container.
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

class UIEventChannel : public Object {
 public:
  using Listener = std::function<void(const std::string& eventName)>;

  // Listeners run before Send returns; one added during a delivery hears the next event.
  void Send(const std::string& eventName);
  [[nodiscard]] Subscription Subscribe(Listener listener);
  size_t ListenerCount() const { return _sent.Count(); }

 private:
  Event<const std::string&> _sent;
};

}  // namespace engine
