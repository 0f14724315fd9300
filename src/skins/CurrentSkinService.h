#pragma once
// The skins in use as the match controller reports them to analytics.
#include "match/ISkinService.h"
#include "skins/SkinSystem.h"

class CurrentSkinService : public ISkinService {
 public:
  void SetCatalogue(engine::Ref<Quarnel::SkinSystem::SkinSystem> skinSystem) { _skinSystem = std::move(skinSystem); }

  std::optional<std::string> FirstCurrentSkinId(Quarnel::SkinSystem::SkinType type) const override;

 private:
  engine::Ref<Quarnel::SkinSystem::SkinSystem> _skinSystem;
};
