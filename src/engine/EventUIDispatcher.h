#pragma once
// The scene's hub for named UI events. Game code raises events by name and registers
// callbacks for the events the screens send; both directions go through the scene's
// UI event channel, so a raised event reaches the screen graph and comes back to the
// handlers here like any other UI event. Handlers are never removed.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/UIEventChannel.h"
#include "engine/UIScreenGraph.h"

class EventUIDispatcher : public engine::ComponentT<EventUIDispatcher> {
 public:
  using Handler = std::function<void()>;

  EventUIDispatcher() = default;
  EventUIDispatcher(const EventUIDispatcher& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void OnDestroy() override;

  // Sends the event on the channel; the local handlers run when it comes back,
  // all before Raise returns.
  void Raise(const std::string& eventString);
  // The channel's delivery of every UI event, whoever sent it.
  void OnEventCame(const std::string& eventString);
  // Registration order is call order; a handler added twice runs twice.
  void AddHandler(const std::string& eventString, Handler handler);
  // Moves the screen graph to that node; the active node is not entered again.
  void GoToNode(const std::string& nodeName);

  // Editor-set: the screen graph that GoToNode drives.
  void SetGraphController(engine::Ref<engine::ScreenGraph> graph) { _graphController = std::move(graph); }
  void RemapRefs(const engine::CloneMap& map) override;

  size_t HandlerCount(const std::string& eventString) const;

 private:
  void ListenToChannel();

  engine::Ref<engine::ScreenGraph> _graphController;
  engine::Ref<engine::UIEventChannel> _channel;
  engine::Subscription _channelSubscription;
  std::unordered_map<std::string, std::vector<Handler>> _handlers;
};
