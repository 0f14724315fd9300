#pragma once
// One call of an editor-set callback list: either a UI event raised through the hub
// ({"event": "Win"}), or a marked member of a component on a scene object, by the
// object's path from its root and the member's name in code
// ({"target": "Game", "member": "LoadNext"}). A toggle's or a range's value goes to
// members that take one; a button member is called without it.
#include <string>
#include <variant>

namespace engine {
class TemplateFieldReader;
}

namespace Quarnel::DebugTool {

using CallValue = std::variant<std::monostate, bool, float>;

struct PersistentCall {
  std::string Event;
  std::string Target;
  std::string Member;
  void ReadFields(engine::TemplateFieldReader& reader);
};

}  // namespace Quarnel::DebugTool
