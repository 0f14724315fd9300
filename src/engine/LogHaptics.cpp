/*
 * Turns each haptic pulse into a debug log line.
 */
#include "engine/IHaptics.h"
#include "engine/Log.h"

namespace engine {

void LogHaptics::Play(HapticPulse pulse) {
  Log::Debug("Haptics", pulse == HapticPulse::Peek ? "peek pulse" : "pop pulse");
}

}  // namespace engine
