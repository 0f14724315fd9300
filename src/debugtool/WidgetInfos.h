#pragma once
// What a widget is set up with: its label and, for toggles and ranges, where it starts.
#include <string>

namespace engine {
class TemplateFieldReader;
}

namespace Quarnel::DebugTool {

struct ButtonInfo {
  std::string Description;
  void ReadFields(engine::TemplateFieldReader& reader);
};

struct ToggleInfo {
  std::string Description;
  bool DefaultValue = false;
  void ReadFields(engine::TemplateFieldReader& reader);
};

struct RangeInfo {
  std::string Description;
  float DefaultValue = 0;
  float MinValue = 0;
  float MaxValue = 1;
  void ReadFields(engine::TemplateFieldReader& reader);
};

}  // namespace Quarnel::DebugTool
