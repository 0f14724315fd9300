/*
 * Turns each drawn rule into at most one random skin from the catalogue, and runs the fallback
 * through the same path if that gives nothing.
 */
#include "skins/RewardExtractor.h"

#include "extensions/RandomExtensions.h"

namespace Quarnel::SkinSystem {

std::vector<std::unique_ptr<Reward>> RewardExtractor::GenerateReward(const RewardRule& rewardRule) const {
  auto rewards = Extract(rewardRule.GenerateReward(_random));
  if (!rewards.empty()) return rewards;
  return Extract(rewardRule.GetFallback());
}

std::vector<std::unique_ptr<Reward>> RewardExtractor::Extract(const std::vector<Rule>& rules) const {
  std::vector<std::unique_ptr<Reward>> rewards;
  for (const auto& rule : rules) {
    if (rule.Type != RuleType::Skin) continue;
    auto skins = _skinSystem.GetSkins(rule.Filter);
    // Skipping a filter that matches nothing keeps RandomElement from having to pick from an empty
    // list.
    if (skins.empty()) continue;
    Skin* skin = Quarnel::Extensions::RandomExtensions::RandomElement(skins, _random);
    rewards.push_back(std::make_unique<SkinReward>(*skin));
  }
  return rewards;
}

}  // namespace Quarnel::SkinSystem
