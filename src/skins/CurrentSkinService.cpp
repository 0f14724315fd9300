/*
 * Walks the current skins in order; without a catalogue or a match the answer is nullopt.
 */
#include "skins/CurrentSkinService.h"

std::optional<std::string> CurrentSkinService::FirstCurrentSkinId(Quarnel::SkinSystem::SkinType type) const {
  if (!_skinSystem) return std::nullopt;
  for (const auto* skin : _skinSystem->Current())
    if (skin->GetSkinType() == type) return skin->Id();
  return std::nullopt;
}
