#pragma once
// What the match controller needs from the skin catalogue: the skins in use, for analytics.
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "match/SkinType.h"

class ISkinService : public engine::Object {
 public:
  // The id of the first skin of that kind among the skins in use; none when there is none.
  virtual std::optional<std::string> FirstCurrentSkinId(Quarnel::SkinSystem::SkinType type) const = 0;
};
