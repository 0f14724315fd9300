#pragma once
// Controls set up in the editor rather than marked in code: a callback list, the
// widget's info and whether it also sits on the compact bar.
#include <vector>

#include "debugtool/PersistentCall.h"
#include "debugtool/WidgetInfos.h"

namespace Quarnel::DebugTool {

struct ButtonBinderInfo {
  std::vector<PersistentCall> Events;
  ButtonInfo Info;
  bool IsOnMain = true;
  void ReadFields(engine::TemplateFieldReader& reader);
};

struct ToggleBinderInfo {
  std::vector<PersistentCall> Events;
  ToggleInfo Info;
  bool IsOnMain = true;
  void ReadFields(engine::TemplateFieldReader& reader);
};

struct RangeBinderInfo {
  std::vector<PersistentCall> Events;
  RangeInfo Info;
  bool IsOnMain = true;
  void ReadFields(engine::TemplateFieldReader& reader);
};

}  // namespace Quarnel::DebugTool
