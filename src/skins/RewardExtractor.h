#pragma once
// Turns a reward rule into concrete rewards by drawing skins from the catalogue.
#include <memory>
#include <vector>

#include "skins/Reward.h"
#include "skins/RewardRule.h"
#include "skins/SkinSystem.h"

namespace Quarnel::SkinSystem {

class RewardExtractor : public engine::Object {
 public:
  // Draws come from `random`, the world's simulation stream.
  RewardExtractor(SkinSystem& skinSystem, engine::Random& random) : _skinSystem(skinSystem), _random(random) {}

  // The drawn rewards; the fallback's when the rules drew nothing; empty when neither can.
  std::vector<std::unique_ptr<Reward>> GenerateReward(const RewardRule& rewardRule) const;

 private:
  std::vector<std::unique_ptr<Reward>> Extract(const std::vector<Rule>& rules) const;

  SkinSystem& _skinSystem;
  engine::Random& _random;
};

}  // namespace Quarnel::SkinSystem
