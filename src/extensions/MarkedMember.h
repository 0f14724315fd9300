#pragma once
// One member marked for the debug tool, bound to one object: the callback its control
// calls, or the reason it could not be bound (a method whose arguments do not fit the
// control, a field or setter of another type than the control's value).
#include <functional>
#include <string>
#include <variant>

#include "extensions/DTButton.h"
#include "extensions/DTRange.h"
#include "extensions/DTToggle.h"

namespace Quarnel::DebugTool {

enum class MemberKind { Method, Field, Property };

using ButtonCallback = std::function<void()>;
using ToggleCallback = std::function<void(bool)>;
using RangeCallback = std::function<void(float)>;
using DebugAttribute = std::variant<DTButton, DTToggle, DTRange>;

struct MarkedMember {
  std::string Name;  // the member's name in code
  MemberKind Member = MemberKind::Method;
  DebugAttribute Attribute;
  // The one of these that matches the attribute is set when the member is bound.
  ButtonCallback Button;
  ToggleCallback Toggle;
  RangeCallback Range;
  // The member's value now, for a setter marked with its getter: the control starts
  // there instead of handing its default over.
  std::function<bool()> CurrentBool;
  std::function<float()> CurrentFloat;
  std::string Error;  // empty when bound

  bool IsBound() const { return Error.empty(); }
  bool IsButton() const { return std::holds_alternative<DTButton>(Attribute); }
  bool IsToggle() const { return std::holds_alternative<DTToggle>(Attribute); }
  bool IsRange() const { return std::holds_alternative<DTRange>(Attribute); }
  const DebugToolAttribute& Common() const {
    return std::visit([](const auto& a) -> const DebugToolAttribute& { return a; }, Attribute);
  }
  // The label of the control: the attribute's description, or the member's name.
  std::string Description() const { return Common().Description().empty() ? Name : Common().Description(); }
};

}  // namespace Quarnel::DebugTool
