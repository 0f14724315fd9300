/*
 * Turns the player's stored upgrade levels, the absolute level and a bot's level into the prices,
 * rates, start populations and caps of the MetaConfig curves. Queries for the player read level
 * fields that the constructor loads and SetLevel keeps in step with the store; neutral queries go
 * by the absolute level. Paid upgrades need Start to have run, because it looks up the currency,
 * while free ones do not. Both kinds raise the level by one and end with Upgraded.
 */
#include "economy/MetaController.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Math.h"

namespace {
constexpr const char* SOURCE = "MetaController";
constexpr std::array<UpgradeType, 3> UPGRADES = {UpgradeType::Start, UpgradeType::Spawn, UpgradeType::Offline};

// Drops the fraction; a value beyond the int range saturates instead of being undefined.
int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  // 2147483648 is 2^31, exact as a float, while INT_MAX would round up to it, so >= catches the
  // first value that does not fit. The lower limit, -2^31, is itself a valid int and is only cut
  // off below. In range, 3.9 gives 3 and -3.9 gives -3.
  if (value >= 2147483648.f) return INT_MAX;
  if (value < -2147483648.f) return INT_MIN;
  return static_cast<int>(value);
}
}  // namespace

// _prefs is declared ahead of the level fields, so it is already set when ReadLevel uses it here;
// that order in the class must stay.
MetaController::MetaController(engine::Prefs& prefs, MetaConfig& metaConfig, const ILevelProgress& levelProgress,
                               Quarnel::Currency::CurrencyManager& currencyManager, float loseMultiplier)
    : _prefs(prefs),
      _metaConfig(metaConfig),
      _levelProgress(levelProgress),
      _currencyManager(currencyManager),
      _loseMultiplier(loseMultiplier),
      _playerStartPopulation(ReadLevel(UpgradeType::Start)),
      _playerSpawnLevel(ReadLevel(UpgradeType::Spawn)),
      _playerOfflineLevel(ReadLevel(UpgradeType::Offline)) {}

void MetaController::Start() { _soft = _currencyManager.GetCurrency("Soft"); }

float MetaController::GetReward(int level) const { return _metaConfig.GetLevelFinishReward(level); }
float MetaController::GetStartPopulationCost() const { return CostOf(UpgradeType::Start); }
float MetaController::GetPopulationRateCost() const { return CostOf(UpgradeType::Spawn); }
float MetaController::GetOfflineEarningCost() const { return CostOf(UpgradeType::Offline); }

float MetaController::GetPopulationRate(PlayerType owner) const {
  if (owner == PlayerType::Neutral) return _metaConfig.GetNeutralRate(AbsoluteLevel());
  int level = owner == PlayerType::First ? _playerSpawnLevel : BotLevel();
  return _metaConfig.GetGenerationSpeed(level);
}

float MetaController::PeekPopulationRate(PlayerType owner) const {
  if (owner == PlayerType::Neutral) return _metaConfig.GetNeutralRate(AbsoluteLevel());
  // A bot's level comes from PeekBotUpgradeLevelsCap here, not through BotLevel; for the other
  // owners the answer matches GetPopulationRate.
  int level = owner == PlayerType::First ? _playerSpawnLevel
                                         : TruncateToInt(_metaConfig.PeekBotUpgradeLevelsCap(AbsoluteLevel()));
  return _metaConfig.GetGenerationSpeed(level);
}

float MetaController::GetStartPopulation(PlayerType owner) const {
  if (owner == PlayerType::Neutral) return _metaConfig.GetNeutralStartPopulation(AbsoluteLevel());
  int level = owner == PlayerType::First ? _playerStartPopulation : BotLevel();
  return _metaConfig.GetStartPopulation(level);
}

float MetaController::GetBuildingPopulationLimit(PlayerType owner) const {
  if (owner == PlayerType::Neutral) return _metaConfig.GetNeutralCap(AbsoluteLevel());
  // Both non-neutral sides share this cap, and upgrades do not move it.
  return _metaConfig.GetCommonCap(AbsoluteLevel());
}

float MetaController::GetOfflineEarning() const { return _metaConfig.GetOfflineEarning(_playerOfflineLevel); }

float MetaController::GetNextStartPopulation(PlayerType) const {
  return _metaConfig.GetStartPopulation(NextLevel(_playerStartPopulation));
}
float MetaController::GetNextPopulationRate(PlayerType) const {
  return _metaConfig.GetGenerationSpeed(NextLevel(_playerSpawnLevel));
}
float MetaController::GetNextOfflineEarning() const {
  return _metaConfig.GetOfflineEarning(NextLevel(_playerOfflineLevel));
}

int MetaController::BotLevel() const {
  return TruncateToInt(_metaConfig.GetBotUpgradeLevelsCap(AbsoluteLevel()));
}

void MetaController::IncreasePaid(UpgradeType type) {
  if (!_soft) {
    engine::Log::Error(SOURCE, "No soft currency; the upgrade is declined");
    return;
  }
  if (IsAtTop(type)) return;
  // The price follows the current level, so it is read before SetLevel raises it; read afterwards,
  // CostOf would charge for the level after.
  float cost = CostOf(type);
  if (!_soft->IsEnough(cost)) return;
  SetLevel(type, LevelOf(type) + 1);
  _soft->Spend(cost);
  // Raised last, so listeners find the new level in place and the payment already made. A declined
  // upgrade raises nothing.
  Upgraded.Invoke();
}

void MetaController::IncreaseFree(UpgradeType type) {
  if (IsAtTop(type)) return;
  SetLevel(type, LevelOf(type) + 1);
  UpgradedForFree.Invoke();
  Upgraded.Invoke();
}

// Sorts by falling cost and keeps the leading upgrades that match the top one. With costs Start
// 50, Spawn 80 and Offline 80, the candidates are Spawn and Offline, and Range(0, 2) picks the
// index. The first entry is taken without comparing, so the list is never empty.
UpgradeType MetaController::GetMostExpensiveUpgrade(engine::Random& random) const {
  auto sorted = UPGRADES;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [this](UpgradeType a, UpgradeType b) { return CostOf(a) > CostOf(b); });
  float max = CostOf(sorted[0]);
  std::vector<UpgradeType> candidates;
  for (UpgradeType type : sorted)
    if (candidates.empty() || engine::mathf::Approximately(CostOf(type), max)) candidates.push_back(type);
  return candidates[random.Range(0, static_cast<int>(candidates.size()))];
}

// These keys name the saved levels; changing one makes players start that upgrade from level 1
// again.
const char* MetaController::KeyOf(UpgradeType type) {
  switch (type) {
    case UpgradeType::Start: return START_POPULATION_PREFS;
    case UpgradeType::Spawn: return SPAWN_LEVEL_PREFS;
    case UpgradeType::Offline: return OFFLINE_LEVEL_PREFS;
  }
  return START_POPULATION_PREFS;
}

int MetaController::LevelOf(UpgradeType type) const {
  switch (type) {
    case UpgradeType::Start: return _playerStartPopulation;
    case UpgradeType::Spawn: return _playerSpawnLevel;
    case UpgradeType::Offline: return _playerOfflineLevel;
  }
  return 1;
}

// All upgrades share one price curve, so two at the same level cost the same.
float MetaController::CostOf(UpgradeType type) const { return _metaConfig.GetBoosterCost(LevelOf(type)); }

// Used as stored, also below 1: the curves give such a level their start value.
int MetaController::ReadLevel(UpgradeType type) const { return _prefs ? _prefs->GetInt(KeyOf(type), 1) : 1; }

// Adding 1 to INT_MAX would be undefined, so the preview stays at the largest level.
int MetaController::NextLevel(int level) { return level == INT_MAX ? INT_MAX : level + 1; }

// The largest int has no next level; declining keeps the price from being taken for nothing.
bool MetaController::IsAtTop(UpgradeType type) const {
  if (LevelOf(type) < INT_MAX) return false;
  engine::Log::Warning(SOURCE, fmt::format("Level '{}' is at its largest value; the upgrade is declined", KeyOf(type)));
  return true;
}

// The store first, then the field, so a level is never ahead of what was saved.
void MetaController::SetLevel(UpgradeType type, int level) {
  if (_prefs) _prefs->SetInt(KeyOf(type), level);
  switch (type) {
    case UpgradeType::Start: _playerStartPopulation = level; break;
    case UpgradeType::Spawn: _playerSpawnLevel = level; break;
    case UpgradeType::Offline: _playerOfflineLevel = level; break;
  }
}
