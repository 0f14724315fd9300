#pragma once
// Marks a float field, a float setter or a method taking a float as a slider of the
// debug tool, from Min to Max. The slider starts at DefaultValue and hands it to the
// member when the tool starts.
#include "extensions/DebugToolAttribute.h"

namespace Quarnel::DebugTool {

class DTRange : public DebugToolAttribute {
 public:
  DTRange() : DebugToolAttribute("", true) {}
  explicit DTRange(std::string description, float defaultValue = 0, float min = 0, float max = 1,
                   bool isOnMain = true)
      : DebugToolAttribute(std::move(description), isOnMain), _min(min), _max(max), _defaultValue(defaultValue) {}

  float Min() const { return _min; }
  float Max() const { return _max; }
  float DefaultValue() const { return _defaultValue; }

 private:
  float _min = 0;
  float _max = 1;
  float _defaultValue = 0;
};

}  // namespace Quarnel::DebugTool
