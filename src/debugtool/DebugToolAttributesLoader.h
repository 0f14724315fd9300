#pragma once
// Makes a control of every marked member (extensions/DebugMarked.h) of every component
// on the active objects of the scene, in the order the scene returns them; per
// component its buttons, then its ranges, then its toggles (methods, then fields, then
// setters). A member that cannot be bound is reported and skipped. A control starts at
// its attribute's default, handed to the member at once; a setter marked with its
// getter starts at the member's value instead.
#include "debugtool/DebugToolBehaviour.h"
#include "extensions/MarkedMember.h"

namespace Quarnel::DebugTool {

class DebugToolAttributesLoader : public engine::ComponentT<DebugToolAttributesLoader, DebugToolBehaviour> {
 public:
  DebugToolAttributesLoader() { SetHooks(0); }

  void Initialize() { BindTools(); }

 private:
  void BindTools();
  void BindObject(engine::Component& component);
  // False (and logged) when the member could not be bound.
  bool Check(const MarkedMember& member, const engine::Component& component) const;
};

}  // namespace Quarnel::DebugTool
