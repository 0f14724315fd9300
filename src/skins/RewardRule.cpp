/*
 * Picks one table per bundle by weight and collects their rules; a bundle without tables is
 * skipped before it uses a random draw.
 */
#include "skins/RewardRule.h"

#include "extensions/RandomExtensions.h"

namespace Quarnel::SkinSystem {

std::vector<Rule> RewardRule::GenerateReward(engine::Random& random) const {
  std::vector<Rule> rules;
  for (const auto& bundle : _bundles) {
    if (bundle.DropTables.empty()) continue;
    std::vector<float> weights;
    for (const auto& table : bundle.DropTables) weights.push_back(table.Weight);
    // The weights keep the order of the tables, so the index fits DropTables directly.
    int index = Quarnel::Extensions::RandomExtensions::IndexByWeight(weights, random);
    rules.push_back(bundle.DropTables[static_cast<size_t>(index)].Reward);
  }
  if (rules.empty()) return GetFallback();
  return rules;
}

}  // namespace Quarnel::SkinSystem
