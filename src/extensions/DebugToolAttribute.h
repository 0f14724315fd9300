#pragma once
// What a member marked for the debug tool asks of its control: the help text shown as
// its label (the member's name when empty) and whether the control also sits on the
// compact bar, not only in the full panel.
#include <string>
#include <utility>

namespace Quarnel::DebugTool {

class DebugToolAttribute {
 public:
  DebugToolAttribute(std::string description, bool isOnMain)
      : _description(std::move(description)), _isOnMain(isOnMain) {}
  virtual ~DebugToolAttribute() = default;
  DebugToolAttribute(const DebugToolAttribute&) = default;
  DebugToolAttribute& operator=(const DebugToolAttribute&) = default;

  const std::string& Description() const { return _description; }
  bool IsOnMain() const { return _isOnMain; }

 private:
  std::string _description;
  bool _isOnMain;
};

}  // namespace Quarnel::DebugTool
