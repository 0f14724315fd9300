#pragma once
// Marks a bool field, a bool setter or a method taking a bool as a toggle of the debug
// tool. The toggle starts at DefaultValue and hands it to the member when the tool starts.
#include "extensions/DebugToolAttribute.h"

namespace Quarnel::DebugTool {

class DTToggle : public DebugToolAttribute {
 public:
  DTToggle() : DebugToolAttribute("", true) {}
  explicit DTToggle(std::string description, bool defaultValue = false, bool isOnMain = true)
      : DebugToolAttribute(std::move(description), isOnMain), _defaultValue(defaultValue) {}

  bool DefaultValue() const { return _defaultValue; }

 private:
  bool _defaultValue = false;
};

}  // namespace Quarnel::DebugTool
