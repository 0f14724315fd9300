#pragma once
// Owns the human side's upgrade levels and answers every progress-dependent number:
// level rewards, upgrade prices, and each side's building growth, start and limit.
#include "battle/IBuildingBalance.h"
#include "battle/PlayerType.h"
#include "economy/CurrencyManager.h"
#include "economy/MetaConfig.h"
#include "economy/UpgradeType.h"
#include "engine/Event.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "match/ILevelProgress.h"

// An engine Object so screens can be handed it by the container.
class MetaController : public engine::Object, public IBuildingBalance {
 public:
  static constexpr const char* START_POPULATION_PREFS = "player-start-population";
  static constexpr const char* SPAWN_LEVEL_PREFS = "player-spawn-level";
  static constexpr const char* OFFLINE_LEVEL_PREFS = "player-offline-level";
  static constexpr float DEFAULT_LOSE_MULTIPLIER = 0.2f;

  // Reads the stored levels at once; the soft currency is looked up in Start.
  MetaController(engine::Prefs& prefs, MetaConfig& metaConfig, const ILevelProgress& levelProgress,
                 Quarnel::Currency::CurrencyManager& currencyManager,
                 float loseMultiplier = DEFAULT_LOSE_MULTIPLIER);
  void Start();

  engine::Event<> UpgradedForFree;
  engine::Event<> Upgraded;  // after every upgrade, paid or free

  float LoseMultiplier() const { return _loseMultiplier; }
  int PlayerStartPopulationLevel() const { return _playerStartPopulation; }
  int PlayerSpawnLevel() const { return _playerSpawnLevel; }
  int PlayerOfflineLevel() const { return _playerOfflineLevel; }

  float GetReward(int level) const;
  float GetStartPopulationCost() const;
  float GetPopulationRateCost() const;
  float GetOfflineEarningCost() const;

  // A bot's values follow a level drawn anew at every call.
  float GetPopulationRate(PlayerType owner) const override;
  float PeekPopulationRate(PlayerType owner) const override;
  float GetStartPopulation(PlayerType owner) const override;
  float GetBuildingPopulationLimit(PlayerType owner) const override;
  float GetOfflineEarning() const;
  // Only the human side has upgrade levels, so these answer for it whatever `owner` is.
  float GetNextStartPopulation(PlayerType owner) const;
  float GetNextPopulationRate(PlayerType owner) const;
  float GetNextOfflineEarning() const;

  void IncreaseStartPopulation() { IncreasePaid(UpgradeType::Start); }
  void IncreaseSpawn() { IncreasePaid(UpgradeType::Spawn); }
  void IncreaseOffline() { IncreasePaid(UpgradeType::Offline); }
  void IncreaseStartPopulationFree() { IncreaseFree(UpgradeType::Start); }
  void IncreaseSpawnFree() { IncreaseFree(UpgradeType::Spawn); }
  void IncreaseOfflineFree() { IncreaseFree(UpgradeType::Offline); }
  // Among the upgrades of the highest cost, one drawn from `random` (the scene's
  // simulation stream: a free upgrade changes play).
  UpgradeType GetMostExpensiveUpgrade(engine::Random& random) const;

 private:
  static const char* KeyOf(UpgradeType type);
  int LevelOf(UpgradeType type) const;
  float CostOf(UpgradeType type) const;
  int ReadLevel(UpgradeType type) const;
  static int NextLevel(int level);
  bool IsAtTop(UpgradeType type) const;
  void SetLevel(UpgradeType type, int level);
  void IncreasePaid(UpgradeType type);
  void IncreaseFree(UpgradeType type);
  int AbsoluteLevel() const { return _levelProgress.AbsoluteLevelNum(); }
  int BotLevel() const;

  engine::Ref<engine::Prefs> _prefs;
  MetaConfig& _metaConfig;
  const ILevelProgress& _levelProgress;
  Quarnel::Currency::CurrencyManager& _currencyManager;
  float _loseMultiplier = DEFAULT_LOSE_MULTIPLIER;
  Quarnel::Currency::Currency* _soft = nullptr;
  int _playerStartPopulation = 1;
  int _playerSpawnLevel = 1;
  int _playerOfflineLevel = 1;
};
