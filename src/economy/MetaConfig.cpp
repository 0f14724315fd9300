/*
 * Answers what an economy number is at a given level. The plain getters each pair one curve with
 * one of two evaluators: integral curves add up gains level by level, stairs curves return the
 * value of the step reached. The bot queries share one function and differ in the generator and
 * spread they pass, so only GetBotUpgradeLevelsCap advances the shared random state. Both
 * evaluators rely on steps in ascending level.
 */
#include "economy/MetaConfig.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

#include "engine/Log.h"

MetaConfig::MetaConfig(Settings settings)
    : _levelFinishReward(std::move(settings.LevelFinishReward)),
      _startPopulation(std::move(settings.StartPopulation)),
      _generationSpeed(std::move(settings.GenerationSpeed)),
      _offlineEarning(std::move(settings.OfflineEarning)),
      _boostersCost(std::move(settings.BoostersCost)),
      _neutralRate(std::move(settings.NeutralRate)),
      _neutralStart(std::move(settings.NeutralStart)),
      _neutralCap(std::move(settings.NeutralCap)),
      _commonCap(std::move(settings.CommonCap)),
      _botUpgrade(settings.BotUpgrade),
      _botRandomOffset(settings.BotRandomOffset),
      _random(std::random_device{}()) {}

float MetaConfig::GetLevelFinishReward(int level) const {
  return GetBalanceValueByLevelIntegral(level, _levelFinishReward);
}
float MetaConfig::GetStartPopulation(int level) const { return GetBalanceValueByLevelIntegral(level, _startPopulation); }
float MetaConfig::GetGenerationSpeed(int level) const { return GetBalanceValueByLevelIntegral(level, _generationSpeed); }
float MetaConfig::GetOfflineEarning(int level) const { return GetBalanceValueByLevelIntegral(level, _offlineEarning); }
float MetaConfig::GetBoosterCost(int level) const { return GetBalanceValueByLevelIntegral(level, _boostersCost); }
float MetaConfig::GetNeutralRate(int level) const { return GetBalanceValueByLevelStairs(level, _neutralRate); }
float MetaConfig::GetNeutralStartPopulation(int level) const {
  return GetBalanceValueByLevelStairs(level, _neutralStart);
}
float MetaConfig::GetNeutralCap(int level) const { return GetBalanceValueByLevelStairs(level, _neutralCap); }
float MetaConfig::GetCommonCap(int level) const { return GetBalanceValueByLevelStairs(level, _commonCap); }

std::string MetaConfig::RandomState() const {
  std::ostringstream out;
  out << _random;
  return out.str();
}

bool MetaConfig::SetRandomState(const std::string& state) {
  std::istringstream in(state);
  // Read into a separate generator, so text that fails halfway leaves the current one as it was.
  std::mt19937_64 read;
  // Trailing white space is accepted, but other text after the state refuses it.
  if (!(in >> read) || !(in >> std::ws).eof()) return false;
  _random = read;
  return true;
}

float MetaConfig::GetBotUpgradeLevelsCap(int level) {
  return BotUpgradeLevelsCap(_botUpgrade, _botRandomOffset, level, _random);
}

float MetaConfig::PeekBotUpgradeLevelsCap(int level) const {
  // The copy takes the draw, so repeated peeks agree with each other and with the next real call.
  std::mt19937_64 copy = _random;
  return BotUpgradeLevelsCap(_botUpgrade, _botRandomOffset, level, copy);
}

float MetaConfig::BotUpgradeLevelsWithoutSpread(int level) const {
  std::mt19937_64 unused;  // no spread, no draw
  return BotUpgradeLevelsCap(_botUpgrade, 0, level, unused);
}

float MetaConfig::BotUpgradeLevelsCap(float botUpgrade, int botRandomOffset, int level, std::mt19937_64& random) {
  // Returns before the draw, so a query for level 1 does not advance the generator.
  if (level == 1) return 1;
  int spread = 0;
  // With an offset of 0 the range would run from 0 to -1, which the distribution does not allow.
  // An offset of 2 draws from -2, -1, 0 and 1.
  if (botRandomOffset > 0)
    spread = std::uniform_int_distribution<int>(-botRandomOffset, botRandomOffset - 1)(random);
  // Rounded up before the spread is added, so the result is whole: an upgrade of 0.5 at level 5
  // gives 3, and an offset of 2 moves that to between 1 and 4.
  return std::ceil(botUpgrade * static_cast<float>(level)) + static_cast<float>(spread);
}

// Level 1 is the start value; every later level adds the gain of the step it falls
// in. The count always runs from level 1, whatever the first step's level.
float MetaConfig::GetBalanceValueByLevelIntegral(int level, const Balance& balance) {
  const auto& steps = balance.GainBalance;
  float result = balance.Start;
  int64_t lower = 1;
  // With start 10 and steps of 2 from level 1 and 3 from level 5, level 7 gives 10 + 2 * 4 + 3 * 2
  // = 24. With a single step of 2 from level 3, level 2 still gives 10 and level 3 gives 14.
  for (size_t k = 0; k < steps.size() && steps[k].Level <= level; ++k) {
    // The last step has no successor, so INT_MAX stands in and the minimum below picks the level
    // itself.
    int64_t upper = k + 1 < steps.size() ? steps[k + 1].Level : INT_MAX;
    int64_t count = std::min<int64_t>(upper, level) - lower;
    result += steps[k].Value * static_cast<float>(count);
    lower = upper;
  }
  return result;
}

// The value of the step the level has reached; below the first step, the start value.
float MetaConfig::GetBalanceValueByLevelStairs(int level, const Balance& balance) {
  const auto& steps = balance.GainBalance;
  // Must come first, since back() on an empty vector is undefined.
  if (steps.empty()) {
    engine::Log::Error("MetaConfig", "A stairs curve has no steps; using its start value");
    return balance.Start;
  }
  // Looks at the gaps between neighbouring steps. With 5 from level 1 and 8 from level 10, level 9
  // gives 5, while level 10 fits no gap and takes the last step's 8.
  for (size_t k = 0; k + 1 < steps.size(); ++k) {
    if (k == 0 && steps[0].Level > level) return balance.Start;
    if (steps[k].Level <= level && level < steps[k + 1].Level) return steps[k].Value;
  }
  return steps.back().Value;
}
