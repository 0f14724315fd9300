#pragma once
// Marks a method without arguments as a button of the debug tool.
#include "extensions/DebugToolAttribute.h"

namespace Quarnel::DebugTool {

class DTButton : public DebugToolAttribute {
 public:
  DTButton() : DebugToolAttribute("", true) {}
  explicit DTButton(std::string description, bool isOnMain = true)
      : DebugToolAttribute(std::move(description), isOnMain) {}
};

}  // namespace Quarnel::DebugTool
