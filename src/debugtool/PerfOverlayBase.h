#pragma once
// What the debug tool asks of a performance overlay: switch it on and off, its
// background, the state of each module and where the modules sit, and reading all of
// that back. PerfOverlay is the game's own; tests put a recording one in its place.
#include <array>
#include <cstdint>

#include "debugtool/DebugToolBehaviour.h"

namespace Quarnel::DebugTool {

class PerfOverlayBase : public DebugToolBehaviour {
 public:
  enum class ModuleState : int32_t { FULL = 0, TEXT = 1, BASIC = 2, BACKGROUND = 3, OFF = 4 };
  enum class ModulePosition : int32_t { TOP_RIGHT = 0, TOP_LEFT = 1, BOTTOM_RIGHT = 2, BOTTOM_LEFT = 3, FREE = 4 };
  enum class Module { Fps, Ram, Audio, Advanced };

  static constexpr std::array<const char*, 5> STATE_NAMES{"FULL", "TEXT", "BASIC", "BACKGROUND", "OFF"};
  static constexpr std::array<const char*, 5> POSITION_NAMES{"TOP_RIGHT", "TOP_LEFT", "BOTTOM_RIGHT", "BOTTOM_LEFT",
                                                             "FREE"};

  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual bool IsEnabled() const = 0;
  virtual void SetBackground(bool on) = 0;
  virtual bool Background() const = 0;
  // Re-applies every setting to the modules' look.
  virtual void RefreshAllParameters() = 0;
  virtual void SetModuleState(Module module, ModuleState state) = 0;
  virtual ModuleState GetModuleState(Module module) const = 0;
  // Where the frame rate, memory and audio modules sit.
  virtual void SetModulePosition(ModulePosition position) = 0;
  virtual ModulePosition GetModulePosition() const = 0;
  // Where the device module sits.
  virtual void SetAdvancedModulePosition(ModulePosition position) = 0;
  virtual ModulePosition GetAdvancedModulePosition() const = 0;
};

}  // namespace Quarnel::DebugTool
