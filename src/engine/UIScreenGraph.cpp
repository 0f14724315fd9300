/*
 * Runs a graph of named nodes, each of which can have a view, and swaps views as the active node
 * changes. Load, ReadFields and the Add calls fill the graph; a channel event then goes through
 * OnUIEvent and FindTransition to GoToNode. Begin sets up the first node, and both OnUIEvent and
 * GoToNode call it, so an event that arrives before Start still finds an active node. Views given
 * by path are looked up when first needed and then kept in the node.
 */
#include "engine/UIScreenGraph.h"

#include <sstream>

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"

namespace engine {

namespace {

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream stream(path);
  for (std::string part; std::getline(stream, part, '/');)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

GameObject* ChildNamed(const GameObject& parent, const std::string& name) {
  for (const auto& child : parent.children())
    if (child->name() == name) return child.get();
  return nullptr;
}

// Starts at index `first`, so a caller that has already matched the leading part can skip it. A
// missing child ends the walk with null.
GameObject* Descend(GameObject* from, const std::vector<std::string>& parts, size_t first) {
  for (size_t i = first; from && i < parts.size(); ++i) from = ChildNamed(*from, parts[i]);
  return from;
}

GameObject* FindByName(const GameObject& root, const std::string& name) {
  if (root.name() == name) return const_cast<GameObject*>(&root);
  for (const auto& child : root.children())
    if (auto* found = FindByName(*child, name)) return found;
  return nullptr;
}

}  // namespace

// Only the graph itself is copied. The active node, begun state and channel subscription are left
// out, so a clone begins at its own start node and has to be given a channel itself.
ScreenGraph::ScreenGraph(const ScreenGraph& other)
    : ComponentT(other), _nodes(other._nodes), _transitions(other._transitions), _startNode(other._startNode) {}

void ScreenGraph::Load(const JsonNode& graph) {
  graph.ExpectOnly({"start", "nodes", "transitions"});
  _nodes.clear();
  _transitions.clear();
  // Nodes are read before transitions, because each transition's ends are checked against them.
  for (const auto& node : graph["nodes"].Items()) {
    node.ExpectOnly({"name", "view"});
    std::string name = node["name"].AsString();
    // Lookups return the first node with a given name, so a second one could never be reached.
    if (FindNode(name)) node["name"].Fail("a second node named \"" + name + "\"");
    AddNode(name, node.String("view", ""));
  }
  if (auto transitions = graph.Find("transitions"))
    for (const auto& t : transitions->Items()) {
      t.ExpectOnly({"from", "event", "to"});
      std::string from = t["from"].AsString(), to = t["to"].AsString();
      if (from != ANY_NODE && !FindNode(from)) t["from"].Fail("no node named \"" + from + "\"");
      if (!FindNode(to)) t["to"].Fail("no node named \"" + to + "\"");
      AddTransition(from, t["event"].AsString(), to);
    }
  // Without a "start" the first listed node is used; a graph with no nodes leaves it empty.
  _startNode = graph.String("start", _nodes.empty() ? "" : _nodes.front().name);
  if (!_startNode.empty() && !FindNode(_startNode)) graph["start"].Fail("no node named \"" + _startNode + "\"");
}

void ScreenGraph::AddNode(const std::string& name, Ref<UIView> view) { _nodes.push_back({name, "", std::move(view)}); }

void ScreenGraph::AddNode(const std::string& name, const std::string& viewPath) {
  _nodes.push_back({name, viewPath, {}});
}

void ScreenGraph::AddTransition(const std::string& from, const std::string& eventName, const std::string& to) {
  _transitions.push_back({from, eventName, to});
}

void ScreenGraph::SetChannel(UIEventChannel& channel) {
  // The handler captures this, so the subscription must not outlive the graph; OnDestroy drops it.
  _channelSubscription = channel.Subscribe([this](const std::string& eventName) { OnUIEvent(eventName); });
}

void ScreenGraph::Inject(Container& container) {
  if (auto channel = container.Resolve<UIEventChannel>()) SetChannel(*channel);
}

void ScreenGraph::Start() { Begin(); }

void ScreenGraph::Begin() {
  // Start, GoToNode and OnUIEvent may each get here first, and only the first call does the work.
  if (_begun) return;
  _begun = true;
  if (_startNode.empty() && !_nodes.empty()) _startNode = _nodes.front().name;
  _activeNode = _startNode;
  // This looks up the view of every node, so a wrong path is logged at the beginning rather than
  // on the first visit. The active view is shown after the loop, so one it shares with another
  // node still ends up shown.
  for (const auto& node : _nodes) {
    auto view = ViewOf(node.name);
    if (view && node.name != _activeNode) view->Hide(true);
  }
  if (auto view = ViewOf(_activeNode)) view->Show(true);
}

void ScreenGraph::OnDestroy() { _channelSubscription.Reset(); }

bool ScreenGraph::GoToNode(const std::string& name) {
  if (!FindNode(name)) {
    Log::Warning("ScreenGraph", "No node named \"" + name + "\"");
    return false;
  }
  Begin();
  // Also the result when Begin has only just made this node active: its view is already showing,
  // but no change took place.
  if (name == _activeNode) return false;
  std::string from = _activeNode;
  _activeNode = name;
  // Listeners run before the views switch and may call GoToNode themselves. If one moves on to C
  // during a change from A to B, the inner call shows C, and the check on _activeNode below keeps
  // B from being shown over it.
  NodeChanged.Invoke(from, name);
  auto oldView = ViewOf(from);
  auto newView = ViewOf(name);
  // Two nodes may share one view, which then must not be hidden on the way between them.
  if (oldView && oldView != newView) oldView->Hide();
  if (newView && _activeNode == name) newView->Show();
  return true;
}

void ScreenGraph::OnUIEvent(const std::string& eventName) {
  Begin();
  if (const Transition* transition = FindTransition(eventName)) GoToNode(transition->to);
}

// A transition from the active node beats one from ANY_NODE wherever they stand in the list; among
// equals the first added wins. With "back" defined from any node to Menu and from Shop to Map,
// "back" in Shop leads to Map.
const ScreenGraph::Transition* ScreenGraph::FindTransition(const std::string& eventName) const {
  const Transition* fromAny = nullptr;
  for (const auto& t : _transitions) {
    if (t.eventName != eventName) continue;
    if (t.from == _activeNode) return &t;
    if (t.from == ANY_NODE && !fromAny) fromAny = &t;
  }
  return fromAny;
}

const ScreenGraph::Node* ScreenGraph::FindNode(const std::string& name) const {
  for (const auto& node : _nodes)
    if (node.name == name) return &node;
  return nullptr;
}

Ref<UIView> ScreenGraph::ViewOf(const std::string& nodeName) {
  for (auto& node : _nodes) {
    if (node.name != nodeName) continue;
    // A failed lookup is not remembered, so it is tried and logged again next time, and a view
    // created later can still be found.
    if (!node.view && !node.viewPath.empty()) {
      node.view = ResolveView(node.viewPath);
      if (!node.view) Log::Warning("ScreenGraph", "No view at \"" + node.viewPath + "\" for node " + nodeName);
    }
    return node.view;
  }
  return {};
}

Ref<UIView> ScreenGraph::ResolveView(const std::string& path) const {
  auto parts = SplitPath(path);
  if (parts.empty()) return {};
  // The search widens in steps: the path below this object, then the path from a scene root named
  // by its first part, and last, for a single name, any object in the scene, depth first.
  GameObject* found = Descend(&gameObject(), parts, 0);
  if (!found && scene())
    for (const auto& root : scene()->roots())
      if (!found && root->name() == parts.front()) found = Descend(root.get(), parts, 1);
  if (!found && parts.size() == 1 && scene())
    for (const auto& root : scene()->roots())
      if (!found) found = FindByName(*root, parts.front());
  return found ? found->GetComponent<UIView>() : Ref<UIView>();
}

// A copied node still refers to the original's view, so cloning has to map it to the copy.
void ScreenGraph::RemapRefs(const CloneMap& map) {
  for (auto& node : _nodes) map.RemapInPlace(node.view);
}

namespace {
// Holds a node as templates write it, with the view as a path; AddNode turns it into a real node.
struct NodeRecord {
  std::string name, view;
  void ReadFields(TemplateFieldReader& reader) { reader.Field("name", name).Field("view", view); }
};
struct TransitionRecord {
  std::string from, eventName, to;
  void ReadFields(TemplateFieldReader& reader) { reader.Field("from", from).Field("event", eventName).Field("to", to); }
};
}  // namespace

void ScreenGraph::ReadFields(TemplateFieldReader& reader) {
  std::vector<NodeRecord> nodes;
  std::vector<TransitionRecord> transitions;
  reader.Field("start", _startNode).Field("nodes", nodes).Field("transitions", transitions);
  // Nodes go in first so that FindNode can check both ends of each transition below.
  for (const auto& n : nodes) AddNode(n.name, n.view);
  for (const auto& t : transitions) {
    reader.Check("transitions", t.from == ANY_NODE || FindNode(t.from), "no node named \"" + t.from + "\"");
    reader.Check("transitions", FindNode(t.to) != nullptr, "no node named \"" + t.to + "\"");
    AddTransition(t.from, t.eventName, t.to);
  }
}

}  // namespace engine
