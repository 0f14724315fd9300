#pragma once
// A component with members marked for the debug tool (see DebugMarked.h); the tool's
// loader asks every active component for its marked members when the tool starts.
#include <vector>

#include "extensions/MarkedMember.h"

namespace Quarnel::DebugTool {

class IDebugMarked {
 public:
  virtual ~IDebugMarked() = default;
  // Every marked member bound to this object, in the order the class lists them.
  virtual std::vector<MarkedMember> BindMarkedMembers() = 0;

 protected:
  IDebugMarked() = default;
  IDebugMarked(const IDebugMarked&) = default;
  IDebugMarked& operator=(const IDebugMarked&) = default;
};

}  // namespace Quarnel::DebugTool
