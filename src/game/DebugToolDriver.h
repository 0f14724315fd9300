#pragma once
// The headless runner's hands on the debug tool: the "debug" scenario step, and the
// tool's part of the state line:
//   "debug": {"open", "mode", "place", "tab",
//             "controls": [{"kind", "label", "onMain", "value"}],
//             "overlay": {"enabled", "background", "fps", "ram", "audio", "device",
//                         "modules", "deviceAt"},
//             "bot": {"side", "enabled", "candidates", "chosen", "shown"}}
#include "game/ScenarioDebugStep.h"
#include "game/StateReport.h"

class GameWorld;

class DebugToolDriver {
 public:
  // Throws ScenarioError naming the step when the tool or a control is not there.
  static void Apply(GameWorld& world, const ScenarioDebugStep& step, int stepNumber);
  // Null when the content leaves the tool out.
  static OrderedJson State(const GameWorld& world);
};
