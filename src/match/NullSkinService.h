#pragma once
// No skin catalogue: no skin is in use.
#include "match/ISkinService.h"

class NullSkinService : public ISkinService {
 public:
  std::optional<std::string> FirstCurrentSkinId(Quarnel::SkinSystem::SkinType) const override { return std::nullopt; }
};
