/*
 * Gives an effect its fixed text name; a value outside the enum, such as 7 cast to it, yields
 * "unknown".
 */
#include "audio/SoundEffect.h"

std::string_view SoundEffectName(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::Send: return "send";
    case SoundEffect::Arrival: return "arrival";
    case SoundEffect::CaptureOwn: return "captureOwn";
    case SoundEffect::CaptureEnemy: return "captureEnemy";
    case SoundEffect::TowerShot: return "towerShot";
    case SoundEffect::Win: return "win";
    case SoundEffect::Lose: return "lose";
  }
  return "unknown";
}
