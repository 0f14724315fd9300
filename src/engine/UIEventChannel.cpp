#include "engine/UIEventChannel.h"

namespace engine {

void UIEventChannel::Send(const std::string& eventName) {
  // A copy: a listener may send further events while this one is being delivered.
  const std::string name = eventName;
  _sent.Invoke(name);
}

Subscription UIEventChannel::Subscribe(Listener listener) { return _sent.Subscribe(std::move(listener)); }

}  // namespace engine
