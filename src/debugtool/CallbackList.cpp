/*
 * Runs the calls of one list in order, giving each the same value. A call with an event name is
 * raised through the dispatcher; any other is resolved to an object by path, then to a marked
 * member by name. The lookup is repeated on each Invoke, so nothing found is kept between runs.
 */
#include "debugtool/CallbackList.h"

#include <fmt/format.h>

#include "engine/EventUIDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "extensions/IDebugMarked.h"

namespace Quarnel::DebugTool {

namespace {

constexpr const char* SOURCE = "CallbackList";

// "Game/Bots" is the child "Bots" of the active root "Game".
engine::GameObject* FindByPath(const engine::Scene& scene, const std::string& path) {
  // For "Game/Bots" slash is 4, so the root is "Game"; start then becomes 5, no further slash is
  // found, and "Bots" is the last name looked up. A path without a slash is the root's name alone.
  size_t start = 0, slash = path.find('/');
  engine::GameObject* object = scene.Find(path.substr(0, slash));
  while (object && slash != std::string::npos) {
    start = slash + 1;
    slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    engine::GameObject* next = nullptr;
    // Among children with the same name the first one wins. If none matches, object becomes null
    // and the walk ends.
    for (const auto& child : object->children())
      if (child->name() == name) next = next ? next : child.get();
    object = next;
  }
  return object;
}

// Returns false when the member is unbound or its type does not fit the value, which lets the
// search go on. A button member ignores the value, while a toggle needs a bool and a range a
// float.
bool Call(const MarkedMember& member, const CallValue& value) {
  if (!member.IsBound()) return false;
  if (member.Button) member.Button();
  else if (member.Toggle && std::holds_alternative<bool>(value)) member.Toggle(std::get<bool>(value));
  else if (member.Range && std::holds_alternative<float>(value)) member.Range(std::get<float>(value));
  else return false;
  return true;
}

}  // namespace

void CallbackList::Invoke(const CallValue& value) const {
  for (const auto& call : _calls) {
    if (!call.Event.empty()) {
      if (_dispatcher) _dispatcher->Raise(call.Event);
      else engine::Log::Warning(SOURCE, fmt::format("no UI event hub to raise \"{}\"", call.Event));
      // An event name takes precedence: Target and Member are not looked at for such a call, even
      // without a dispatcher.
      continue;
    }
    CallMember(call, value);
  }
}

void CallbackList::CallMember(const PersistentCall& call, const CallValue& value) const {
  // Stops at the first member that has the name and accepts the value, so a same-named toggle is
  // passed over when a float arrives. A missing scene or object ends in the same warning as a
  // missing member.
  engine::GameObject* object = _scene ? FindByPath(*_scene, call.Target) : nullptr;
  if (object)
    for (const auto& component : object->components())
      if (auto* marked = dynamic_cast<IDebugMarked*>(component.get()))
        for (const auto& member : marked->BindMarkedMembers())
          if (member.Name == call.Member && Call(member, value)) return;
  engine::Log::Warning(SOURCE, fmt::format("no marked member '{}' that takes this value on '{}'", call.Member,
                                           call.Target));
}

}  // namespace Quarnel::DebugTool
