#pragma once
// A control of the debug tool (button, toggle or range). It lives in its wrapper in the
// full panel and moves onto the compact bar while the bar shows the on-main controls.
#include <string>

#include "debugtool/DebugToolBehaviour.h"

namespace Quarnel::DebugTool {

enum class WidgetKind { Button, Toggle, Range };

class Widget : public DebugToolBehaviour {
 public:
  virtual WidgetKind Kind() const = 0;
  // The label the widget shows.
  virtual std::string Label() const = 0;
};

const char* WidgetKindName(WidgetKind kind);

}  // namespace Quarnel::DebugTool
