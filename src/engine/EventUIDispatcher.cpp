/*
 * Connects named UI events to callbacks by way of a shared channel. Raise only sends; the
 * subscription made in Awake brings events back to OnEventCame, which runs the handlers stored
 * under exactly that name. Inject has to come before Awake, since without a channel nothing is
 * subscribed and an error is logged.
 */
#include "engine/EventUIDispatcher.h"

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

// Only the graph reference is carried over. The copy starts with no channel, subscription or
// handlers, so it needs its own Inject and Awake, and callbacks registered on the original do not
// run twice.
EventUIDispatcher::EventUIDispatcher(const EventUIDispatcher& other)
    : ComponentT(other), _graphController(other._graphController) {}

// After a copy the graph reference still names the original's graph; this swaps in the cloned one.
void EventUIDispatcher::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_graphController); }

void EventUIDispatcher::Inject(engine::Container& container) {
  _channel = container.Resolve<engine::UIEventChannel>();
}

void EventUIDispatcher::Awake() { ListenToChannel(); }

void EventUIDispatcher::OnDestroy() { _channelSubscription.Reset(); }

void EventUIDispatcher::ListenToChannel() {
  if (!_channel) {
    engine::Log::Error(TypeName(), "No UI event channel to listen to");
    return;
  }
  // The callback holds a handle rather than a bare this, so a delivery after the dispatcher is
  // gone does nothing.
  engine::Ref<EventUIDispatcher> self(this);
  _channelSubscription = _channel->Subscribe([self](const std::string& eventString) {
    if (self) self->OnEventCame(eventString);
  });
}

void EventUIDispatcher::Raise(const std::string& eventString) {
  if (!_channel) {
    engine::Log::Error(TypeName(), fmt::format("No UI event channel; \"{0}\" is lost", eventString));
    return;
  }
  _channel->Send(eventString);
}

void EventUIDispatcher::OnEventCame(const std::string& eventString) {
  auto it = _handlers.find(eventString);
  if (it == _handlers.end()) return;
  // By index and by copy: a handler may register more handlers, which may move the
  // list; those wait for the next event of that name.
  const std::vector<Handler>& handlers = it->second;
  // The count is fixed before the first call: if the first of two handlers adds a third, two run.
  // The list reference survives new event names, because a rehash leaves map elements in place.
  const size_t count = handlers.size();
  for (size_t i = 0; i < count; ++i) {
    Handler handler = handlers[i];
    if (handler) handler();
  }
}

void EventUIDispatcher::AddHandler(const std::string& eventString, Handler handler) {
  _handlers[eventString].push_back(std::move(handler));
}

void EventUIDispatcher::GoToNode(const std::string& nodeName) {
  if (!_graphController) {
    engine::Log::Warning(TypeName(), fmt::format("No screen graph to go to \"{0}\"", nodeName));
    return;
  }
  if (_graphController->ActiveNodeName() == nodeName) return;
  _graphController->GoToNode(nodeName);
}

size_t EventUIDispatcher::HandlerCount(const std::string& eventString) const {
  // Uses find because operator[] would add an empty list for each name asked about.
  auto it = _handlers.find(eventString);
  return it == _handlers.end() ? 0 : it->second.size();
}
