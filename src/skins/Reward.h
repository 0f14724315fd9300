#pragma once
// One thing a reward box gave; today only skins.
#include <string>

#include "skins/Skin.h"

namespace Quarnel::SkinSystem {

class Reward {
 public:
  virtual ~Reward() = default;
  virtual std::string Type() const = 0;
};

class SkinReward : public Reward {
 public:
  explicit SkinReward(Skin& skin) : _skin(&skin) {}
  std::string Type() const override { return "Skin"; }
  // One of the catalogue's copies, which live as long as the catalogue.
  Skin& GetSkin() const { return *_skin; }

 private:
  Skin* _skin;
};

}  // namespace Quarnel::SkinSystem
