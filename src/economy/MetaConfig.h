#pragma once
// Every number of the economy that grows with progress, as curves over a level,
// and how strong the bots' upgrades are.
#include <cstdint>
#include <random>
#include <string>

#include "economy/Balance.h"

class MetaConfig {
 public:
  struct Settings {
    Balance LevelFinishReward;
    Balance StartPopulation;
    Balance GenerationSpeed;
    Balance OfflineEarning;
    Balance BoostersCost;
    Balance NeutralRate;
    Balance NeutralStart;
    Balance NeutralCap;
    Balance CommonCap;
    float BotUpgrade = 0;
    int BotRandomOffset = 0;
  };

  // The bots' spread comes from a generator of the asset's own, seeded unpredictably;
  // runs that must repeat call Seed.
  explicit MetaConfig(Settings settings);
  void Seed(uint64_t seed) { _random.seed(seed); }
  // The generator's whole state as text, and back (false: not a state; nothing changed).
  std::string RandomState() const;
  bool SetRandomState(const std::string& state);
  // A query that must leave no trace saves and restores it.
  std::mt19937_64& Generator() { return _random; }

  float GetLevelFinishReward(int level) const;
  float GetStartPopulation(int level) const;
  float GetGenerationSpeed(int level) const;
  float GetOfflineEarning(int level) const;
  float GetBoosterCost(int level) const;
  float GetNeutralRate(int level) const;
  float GetNeutralStartPopulation(int level) const;
  float GetNeutralCap(int level) const;
  float GetCommonCap(int level) const;
  // Draws a new spread at every call.
  float GetBotUpgradeLevelsCap(int level);
  // What the next GetBotUpgradeLevelsCap would give, drawing nothing.
  float PeekBotUpgradeLevelsCap(int level) const;
  // The bots' upgrade level without the spread: what a player who keeps up with them has.
  float BotUpgradeLevelsWithoutSpread(int level) const;

 private:
  static float BotUpgradeLevelsCap(float botUpgrade, int botRandomOffset, int level, std::mt19937_64& random);
  static float GetBalanceValueByLevelIntegral(int level, const Balance& balance);
  static float GetBalanceValueByLevelStairs(int level, const Balance& balance);

  Balance _levelFinishReward;
  Balance _startPopulation;
  Balance _generationSpeed;
  Balance _offlineEarning;
  Balance _boostersCost;
  Balance _neutralRate;
  Balance _neutralStart;
  Balance _neutralCap;
  Balance _commonCap;
  float _botUpgrade = 0;
  int _botRandomOffset = 0;
  std::mt19937_64 _random;
};
