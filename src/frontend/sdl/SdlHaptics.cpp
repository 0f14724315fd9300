/*
 * Plays the two haptic pulses as rumbles on the first haptic device. The constructor decides once
 * whether there is a usable device; a null _device then sends each pulse to the log fallback.
 */
#include "frontend/sdl/SdlHaptics.h"

#include "engine/Log.h"

namespace frontend {

namespace {
// Strength (0..1) and length of the two pulses.
constexpr float PEEK_STRENGTH = 0.35f;
constexpr Uint32 PEEK_MS = 20;
constexpr float POP_STRENGTH = 0.8f;
constexpr Uint32 POP_MS = 45;
}  // namespace

SdlHaptics::SdlHaptics() {
  _subsystem = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  if (!_subsystem || SDL_NumHaptics() < 1) return;
  _device = SDL_HapticOpen(0);
  // A device that cannot rumble is closed again and counts as none.
  if (_device && SDL_HapticRumbleInit(_device) != 0) {
    SDL_HapticClose(_device);
    _device = nullptr;
  }
}

SdlHaptics::~SdlHaptics() {
  if (_device) SDL_HapticClose(_device);
  // Only a successful start is undone, and only after the device is closed.
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Play(engine::HapticPulse pulse) {
  if (!_device) {
    _fallback.Play(pulse);
    return;
  }
  bool peek = pulse == engine::HapticPulse::Peek;
  if (SDL_HapticRumblePlay(_device, peek ? PEEK_STRENGTH : POP_STRENGTH, peek ? PEEK_MS : POP_MS) != 0)
    _fallback.Play(pulse);
}

void OpenUrlOnDesktop(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning("Browser", std::string("cannot open ") + url + ": " + SDL_GetError());
}

}  // namespace frontend
