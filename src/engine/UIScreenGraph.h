#pragma once
// The order in which screens appear: nodes with a view each and transitions that
// fire on named UI events from the scene's UIEventChannel. Entering a node shows its
// view; leaving it hides the old one. Loaded from a JSON asset:
//
//   { "start": "Menu",
//     "nodes": [ {"name": "Menu", "view": "UI/Menu"}, {"name": "Countdown", "view": "UI/Countdown"} ],
//     "transitions": [ {"from": "Menu", "event": "Loaded", "to": "Countdown"},
//                      {"from": "*", "event": "ToMenu", "to": "Menu"} ] }
//
// A view is named by its object path ('/'-separated names), looked up below the
// graph's object first and then from the scene's roots. A transition from "*" applies
// in any node; one from the active node wins over it. A node may have no view.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/JsonNode.h"
#include "engine/UIEventChannel.h"
#include "engine/UIFreshEvent.h"
#include "engine/UIView.h"

namespace engine {

class TemplateFieldReader;

class ScreenGraph : public ComponentT<ScreenGraph> {
 public:
  struct Node {
    std::string name;
    std::string viewPath;
    Ref<UIView> view;
  };
  struct Transition {
    std::string from;  // a node name or "*"
    std::string eventName;
    std::string to;
  };
  static constexpr const char* ANY_NODE = "*";

  ScreenGraph() { SetHooks(0); }
  ScreenGraph(const ScreenGraph& other);

  // Nodes and transitions from JSON (replacing any); throws AssetError on bad data.
  void Load(const JsonNode& graph);
  void AddNode(const std::string& name, Ref<UIView> view);
  void AddNode(const std::string& name, const std::string& viewPath);
  void AddTransition(const std::string& from, const std::string& eventName, const std::string& to);
  void SetStartNode(const std::string& name) { _startNode = name; }

  // Listens to this channel (Inject finds the scene's channel in the container).
  void SetChannel(UIEventChannel& channel);
  void Inject(Container& container) override;
  // Shows the start node's view and hides every other node's view, at once.
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const CloneMap& map) override;
  void ReadFields(TemplateFieldReader& reader);

  // Moves to the node of that name: does nothing when it is already active; an
  // unknown name is logged and ignored. Returns whether the active node changed.
  bool GoToNode(const std::string& name);
  // The transition for this event from the active node, if any, is taken.
  void OnUIEvent(const std::string& eventName);

  const Node* FindNode(const std::string& name) const;
  const Node* ActiveNode() const { return FindNode(_activeNode); }
  const std::string& ActiveNodeName() const { return _activeNode; }
  const std::vector<Node>& Nodes() const { return _nodes; }
  const std::vector<Transition>& Transitions() const { return _transitions; }

  // (from, to) after the active node changed, before the views animate.
  UIFreshEvent<const std::string&, const std::string&> NodeChanged;

 private:
  void Begin();
  const Transition* FindTransition(const std::string& eventName) const;
  Ref<UIView> ViewOf(const std::string& nodeName);
  Ref<UIView> ResolveView(const std::string& path) const;

  std::vector<Node> _nodes;
  std::vector<Transition> _transitions;
  std::string _startNode;
  std::string _activeNode;
  bool _begun = false;
  Subscription _channelSubscription;
};

}  // namespace engine
