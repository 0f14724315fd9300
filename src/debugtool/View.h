#pragma once
// A view of the debug window: one of the four compact bars, or the full panel.
#include "debugtool/DebugToolBehaviour.h"

namespace Quarnel::DebugTool {

class View : public DebugToolBehaviour {
 public:
  // The on-main widgets the view would show.
  virtual int WidgetsLen() const = 0;
  virtual void ShowFull() = 0;
  virtual void ShowMinimal() = 0;
  virtual void Hide() = 0;
};

}  // namespace Quarnel::DebugTool
