#pragma once
// What a reward box yields: bundles of weighted drop tables, one table drawn per
// bundle, and a fallback rule for when no bundle yields anything.
#include <cstdint>
#include <vector>

#include "engine/Random.h"
#include "skins/Filter.h"

namespace Quarnel::SkinSystem {

enum class RuleType : int32_t { None = 0, Skin = 1 };

struct Rule {
  RuleType Type = RuleType::None;
  ::Quarnel::SkinSystem::Filter Filter;
  bool IsNone() const { return Type == RuleType::None; }
};

struct DropTable {
  float Weight = 0;  // >= 0
  Rule Reward;
};

struct Bundle {
  std::vector<DropTable> DropTables;
};

class RewardRule {
 public:
  RewardRule() = default;
  RewardRule(std::vector<Bundle> bundles, Rule fallback) : _bundles(std::move(bundles)), _fallback(fallback) {}

  // One rule per bundle that has tables; the fallback alone when none has.
  std::vector<Rule> GenerateReward(engine::Random& random) const;
  std::vector<Rule> GetFallback() const { return {_fallback}; }
  const std::vector<Bundle>& Bundles() const { return _bundles; }

 private:
  std::vector<Bundle> _bundles;
  Rule _fallback;
};

}  // namespace Quarnel::SkinSystem
