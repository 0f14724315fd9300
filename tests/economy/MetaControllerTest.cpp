/*
 * Checks how the player's three upgrade levels, kept in prefs, turn into costs, rates, populations
 * and earnings, and how the paid and free commands raise them. A test seeds prefs first, since the
 * first Meta() call builds the controller and that is when the levels are read. Commands then take
 * their cost from the "Soft" currency, unless they are free, write the raised level back to prefs
 * and raise events. The level in progress drives the bots and the neutral side and may change
 * between queries. The expected numbers come from the small curves in Curves().
 */
#include <climits>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "CountingPrefs.h"
#include "FixedLevelProgress.h"
#include "economy/ClampCurrencyDecorator.h"
#include "economy/CurrencyManager.h"
#include "economy/MetaController.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"

using Quarnel::Currency::ClampCurrencyDecorator;
using Quarnel::Currency::Currency;
using Quarnel::Currency::CurrencyDecorator;
using Quarnel::Currency::CurrencyManager;

namespace {

// Small round numbers, so results can be worked out by hand: the player, reward and cost curves
// add a step per level, while the neutral and cap curves jump to a new value at a given level.
MetaConfig::Settings Curves() {
  MetaConfig::Settings s;
  // Starts at 40 and adds 10 for each level past the first, so level 4 gives 40 + 3 * 10 = 70.
  s.LevelFinishReward = {40, {{1, 10}}};
  s.StartPopulation = {5, {{1, 1}}};
  s.GenerationSpeed = {1, {{1, 0.25f}}};
  s.OfflineEarning = {20, {{1, 6}}};
  s.BoostersCost = {60, {{1, 40}}};
  // Here the second number of a pair is the value that holds from that level on: 0.5 for levels 1
  // to 9, 0.75 from level 10.
  s.NeutralRate = {0.5f, {{1, 0.5f}, {10, 0.75f}}};
  s.NeutralStart = {10, {{1, 10}, {10, 15}}};
  s.NeutralCap = {30, {{1, 30}, {10, 40}}};
  s.CommonCap = {60, {{1, 60}, {10, 70}}};
  s.BotUpgrade = 0.5f;
  // No random spread, so a bot's level is exact; the test of the spread sets its own offset.
  s.BotRandomOffset = 0;
  return s;
}

// A currency owns its decorator chain, which is moved into it, so the chain is built anew for each
// one. Both start at 0.
std::vector<std::unique_ptr<Currency>> SoftAndRating() {
  std::vector<std::unique_ptr<Currency>> list;
  for (const char* id : {"Soft", "Rating"}) {
    std::vector<std::unique_ptr<CurrencyDecorator>> chain;
    // The top of 1e6 is also the largest balance a test here sets, so no Set is cut.
    chain.push_back(std::make_unique<ClampCurrencyDecorator>(ClampCurrencyDecorator::Settings{.UpLimit = 1e6f}));
    list.push_back(std::make_unique<Currency>(id, 0, std::move(chain)));
  }
  return list;
}

// The order of the members matters: currencies is built from world and prefs, and the controller,
// declared last, is destroyed first, while what it works on still exists.
class MetaControllerTest : public testing::Test {
 protected:
  // Builds the controller at the first call and starts it once. Whatever it has to find in prefs
  // when created must be stored before that call.
  MetaController& Meta() {
    if (!_meta) {
      _meta = std::make_unique<MetaController>(prefs, config, progress, currencies);
      _meta->Start();
    }
    return *_meta;
  }
  Currency& Soft() { return *currencies.GetCurrency("Soft"); }
  // Records the two upgrade events in the order they come.
  void RecordUpgrades(std::vector<engine::Subscription>& keep) {
    // This calls Meta(), so stored levels must be in place before. The handlers write into the
    // fixture, and the subscriptions sit in the test's local vector, which is gone before the
    // fixture is.
    keep.push_back(Meta().UpgradedForFree.Subscribe([this] { events.push_back("UpgradedForFree"); }));
    keep.push_back(Meta().Upgraded.Subscribe([this] { events.push_back("Upgraded"); }));
  }

  CountingPrefs prefs;
  MetaConfig config{Curves()};
  FixedLevelProgress progress;
  engine::Scene world;
  CurrencyManager currencies{world, prefs, SoftAndRating()};
  std::vector<std::string> events;

 private:
  std::unique_ptr<MetaController> _meta;
};

}  // namespace

// With nothing in prefs, each level falls back to 1.
TEST_F(MetaControllerTest, AFreshInstallStartsEveryUpgradeAtLevelOne) {
  EXPECT_EQ(Meta().PlayerStartPopulationLevel(), 1);
  EXPECT_EQ(Meta().PlayerSpawnLevel(), 1);
  EXPECT_EQ(Meta().PlayerOfflineLevel(), 1);
  EXPECT_EQ(Meta().LoseMultiplier(), 0.2f);
}

TEST_F(MetaControllerTest, StoredLevelsAreReadWhenCreated) {
  prefs.SetInt("player-start-population", 3);
  prefs.SetInt("player-spawn-level", 4);
  prefs.SetInt("player-offline-level", 5);
  EXPECT_EQ(Meta().PlayerStartPopulationLevel(), 3);
  EXPECT_EQ(Meta().PlayerSpawnLevel(), 4);
  EXPECT_EQ(Meta().PlayerOfflineLevel(), 5);
  // The cost is 60 + 40 * (level - 1). Three different levels give three different costs, so a
  // mixed-up key would show.
  EXPECT_EQ(Meta().GetStartPopulationCost(), 60 + 40 * 2);
  EXPECT_EQ(Meta().GetPopulationRateCost(), 60 + 40 * 3);
  EXPECT_EQ(Meta().GetOfflineEarningCost(), 60 + 40 * 4);
}

// The curves answer for any level: below their first step they give the start value.
TEST_F(MetaControllerTest, StoredLevelsBelowOneAreUsedAsStored) {
  prefs.SetInt("player-spawn-level", 0);
  prefs.SetInt("player-offline-level", -7);
  engine::LogCapture log;
  EXPECT_EQ(Meta().PlayerSpawnLevel(), 0);
  EXPECT_EQ(Meta().PlayerOfflineLevel(), -7);
  EXPECT_EQ(Meta().GetPopulationRateCost(), 60);
  EXPECT_FLOAT_EQ(Meta().GetPopulationRate(PlayerType::First), 1);
  EXPECT_FLOAT_EQ(Meta().GetNextPopulationRate(PlayerType::First), 1) << "level 1 is the start value too";
  EXPECT_EQ(Meta().GetOfflineEarning(), 20);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "nothing to warn about";

  // 60 is the cost at level 0 as well as at level 1, so this pays for exactly one upgrade.
  Soft().Set(60);
  Meta().IncreaseSpawn();
  EXPECT_EQ(Meta().PlayerSpawnLevel(), 1);
  EXPECT_EQ(prefs.GetInt("player-spawn-level"), 1);
  EXPECT_EQ(Soft().Amount(), 0);
  // An upgrade adds one to the level as stored; it does not lift it to 1 first.
  Meta().IncreaseOfflineFree();
  EXPECT_EQ(Meta().PlayerOfflineLevel(), -6);
}

TEST_F(MetaControllerTest, AStoredValueOfTheWrongTypeReadsAsLevelOne) {
  // A string under a key that is read as an int counts as no value, so the fallback of 1 is used.
  prefs.SetString("player-start-population", "three");
  EXPECT_EQ(Meta().PlayerStartPopulationLevel(), 1);
}

// The largest int has no next level: the queries stay there and an upgrade is declined
// before anything is paid.
TEST_F(MetaControllerTest, TheLargestStoredLevelIsKeptAndCannotBeRaised) {
  prefs.SetInt("player-spawn-level", INT_MAX);
  prefs.SetInt("player-start-population", INT_MAX);
  std::vector<engine::Subscription> keep;
  RecordUpgrades(keep);
  engine::LogCapture log;
  // One above INT_MAX would overflow, so the next rate is the current one.
  EXPECT_EQ(Meta().GetNextPopulationRate(PlayerType::First), Meta().GetPopulationRate(PlayerType::First));
  Soft().Set(1e6f);
  Meta().IncreaseSpawn();
  // A free upgrade has no price, so only the level limit can decline it.
  Meta().IncreaseStartPopulationFree();
  EXPECT_EQ(Meta().PlayerSpawnLevel(), INT_MAX);
  EXPECT_EQ(Meta().PlayerStartPopulationLevel(), INT_MAX);
  EXPECT_EQ(Soft().Amount(), 1e6f);
  EXPECT_TRUE(events.empty());
  // The warning names the level, which tells this refusal from one for lack of money.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[MetaController] Level 'player-spawn-level' is at its largest"));
}

TEST_F(MetaControllerTest, APaidUpgradeAtExactlyTheBalanceLeavesZeroAndRaisesUpgradedOnce) {
  std::vector<engine::Subscription> keep;
  RecordUpgrades(keep);
  // Level 1 costs 60, so the balance equals the price, and that counts as enough.
  Soft().Set(60);
  Meta().IncreaseSpawn();
  EXPECT_EQ(Soft().Amount(), 0);
  EXPECT_EQ(Meta().PlayerSpawnLevel(), 2);
  EXPECT_EQ(prefs.GetInt("player-spawn-level"), 2);
  // A paid upgrade does not raise UpgradedForFree.
  EXPECT_EQ(events, std::vector<std::string>{"Upgraded"});
}

TEST_F(MetaControllerTest, APaidUpgradeWithoutEnoughChangesNothing) {
  std::vector<engine::Subscription> keep;
  RecordUpgrades(keep);
  // One short of the 60 that level 1 costs.
  Soft().Set(59);
  // Taken after the setup, so creating the controller and setting the balance do not count; only a
  // write by the refused command would change it.
  int writes = prefs.Writes;
  Meta().IncreaseStartPopulation();
  EXPECT_EQ(Soft().Amount(), 59);
  EXPECT_EQ(Meta().PlayerStartPopulationLevel(), 1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(prefs.Writes, writes);
}

TEST_F(MetaControllerTest, EachPaidCommandRaisesItsOwnLevelAndChargesItsOwnCost) {
  Soft().Set(1000);
  Meta().IncreaseOffline();
  Meta().IncreaseOffline();
  Meta().IncreaseStartPopulation();
  EXPECT_EQ(Meta().PlayerOfflineLevel(), 3);
  EXPECT_EQ(Meta().PlayerStartPopulationLevel(), 2);
  EXPECT_EQ(Meta().PlayerSpawnLevel(), 1);
  // The second offline upgrade starts from level 2 and costs 100, while start population is still
  // at level 1 and costs 60, so 780 is left.
  EXPECT_EQ(Soft().Amount(), 1000 - 60 - 100 - 60);
  EXPECT_EQ(prefs.GetInt("player-offline-level"), 3);
  EXPECT_EQ(prefs.GetInt("player-start-population"), 2);
}

TEST_F(MetaControllerTest, AFreeUpgradeRaisesUpgradedForFreeThenUpgradedAndCostsNothing) {
  std::vector<engine::Subscription> keep;
  RecordUpgrades(keep);
  // Less than the 60 of a paid upgrade, so none of the three could have gone through by paying.
  Soft().Set(10);
  Meta().IncreaseSpawnFree();
  Meta().IncreaseStartPopulationFree();
  Meta().IncreaseOfflineFree();
  EXPECT_EQ(Soft().Amount(), 10);
  EXPECT_EQ(Meta().PlayerSpawnLevel(), 2);
  EXPECT_EQ(Meta().PlayerStartPopulationLevel(), 2);
  EXPECT_EQ(Meta().PlayerOfflineLevel(), 2);
  EXPECT_EQ(prefs.GetInt("player-offline-level"), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"UpgradedForFree", "Upgraded", "UpgradedForFree", "Upgraded",
                                              "UpgradedForFree", "Upgraded"}));
}

TEST_F(MetaControllerTest, AfterAPaidSpawnUpgradeTheNextValueBecomesTheCurrentOne) {
  Soft().Set(500);
  // Read before the upgrade: 1 + 0.25 = 1.25 for level 2, which must be the current rate
  // afterwards.
  float next = Meta().GetNextPopulationRate(PlayerType::First);
  Meta().IncreaseSpawn();
  EXPECT_EQ(Meta().GetPopulationRate(PlayerType::First), next);
  EXPECT_EQ(Meta().GetPopulationRateCost(), config.GetBoosterCost(2));
  EXPECT_EQ(Meta().GetPopulationRateCost(), 100);
}

TEST_F(MetaControllerTest, NextValuesFollowTheNextUpgradeLevel) {
  EXPECT_EQ(Meta().GetNextStartPopulation(PlayerType::First), 6);
  EXPECT_EQ(Meta().GetNextPopulationRate(PlayerType::First), 1.25f);
  EXPECT_EQ(Meta().GetNextOfflineEarning(), 26);
  // Asking for the next value leaves the level alone, so the current earning is still 20 and not
  // 26.
  EXPECT_EQ(Meta().GetOfflineEarning(), 20);
}

TEST_F(MetaControllerTest, LevelsSurviveARestart) {
  Soft().Set(1000);
  Meta().IncreaseSpawn();
  Meta().IncreaseOfflineFree();
  // A second controller over the same prefs plays the next run; it has the levels without Start
  // being called.
  MetaController restarted(prefs, config, progress, currencies);
  EXPECT_EQ(restarted.PlayerSpawnLevel(), 2);
  EXPECT_EQ(restarted.PlayerOfflineLevel(), 2);
  EXPECT_EQ(restarted.PlayerStartPopulationLevel(), 1);
}

TEST_F(MetaControllerTest, APaidUpgradeBeforeStartIsDeclinedWithAnError) {
  // Built by hand because Meta() would call Start. Levels can be read before Start, but a paid
  // command is refused and takes no money.
  MetaController notStarted(prefs, config, progress, currencies);
  Soft().Set(1000);
  engine::LogCapture log;
  notStarted.IncreaseSpawn();
  EXPECT_EQ(notStarted.PlayerSpawnLevel(), 1);
  EXPECT_EQ(Soft().Amount(), 1000);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MetaController]"));
}

TEST_F(MetaControllerTest, TheRewardFollowsTheLevelAsked) {
  EXPECT_EQ(Meta().GetReward(1), 40);
  EXPECT_EQ(Meta().GetReward(4), 70);
}

TEST_F(MetaControllerTest, EachSideFollowsItsOwnCurve) {
  Soft().Set(1000);
  // One upgrade of each kind puts the human side at level 2: a rate of 1 + 0.25 and a population
  // of 5 + 1.
  Meta().IncreaseSpawn();
  Meta().IncreaseStartPopulation();
  progress.Level = 10;  // bots: ceil(0.5 * 10) = level 5
  EXPECT_EQ(Meta().GetPopulationRate(PlayerType::First), 1.25f);
  EXPECT_EQ(Meta().GetStartPopulation(PlayerType::First), 6);
  // Bots use the player's curves at their own level 5: 1 + 4 * 0.25 = 2 for the rate and 5 + 4 = 9
  // for the population.
  EXPECT_EQ(Meta().GetPopulationRate(PlayerType::Third), 2);
  EXPECT_EQ(Meta().GetStartPopulation(PlayerType::Eighth), 9);
  // The neutral side takes level 10 as it is, without halving, and so reaches the second step of
  // its curves.
  EXPECT_EQ(Meta().GetPopulationRate(PlayerType::Neutral), 0.75f);
  EXPECT_EQ(Meta().GetStartPopulation(PlayerType::Neutral), 15);
  progress.Level = 9;  // read at every call
  EXPECT_EQ(Meta().GetStartPopulation(PlayerType::Neutral), 10);
}

TEST_F(MetaControllerTest, ThePopulationLimitIsTheSameForEveryOwnedSide) {
  // Levels on both sides of the step at 10, where the common cap goes from 60 to 70.
  for (int level : {1, 9, 10, 30}) {
    progress.Level = level;
    float human = Meta().GetBuildingPopulationLimit(PlayerType::First);
    EXPECT_EQ(human, config.GetCommonCap(level));
    for (PlayerType side : ALL_PLAYER_TYPES) {
      // The human side was read above, and Neutral has its own, lower cap, checked below.
      if (!IsBot(side)) continue;
      EXPECT_EQ(Meta().GetBuildingPopulationLimit(side), human);
    }
    EXPECT_EQ(Meta().GetBuildingPopulationLimit(PlayerType::Neutral), config.GetNeutralCap(level));
  }
}

TEST_F(MetaControllerTest, ABotsValuesAreDrawnAnewAtEveryQuery) {
  auto s = Curves();
  // With a factor of 1 the base level is 20 itself. The offset of 3 moves it by -3 to +2, the
  // upper end being left out, so the populations run from 5 + 16 = 21 to 5 + 21 = 26.
  s.BotUpgrade = 1;
  s.BotRandomOffset = 3;
  MetaConfig spread(s);
  // A fixed seed repeats the same draws on each run, so finding all six values in 100 queries does
  // not depend on luck.
  spread.Seed(5);
  progress.Level = 20;
  MetaController meta(prefs, spread, progress, currencies);
  std::set<float> seen;
  for (int i = 0; i < 100; ++i) seen.insert(meta.GetStartPopulation(PlayerType::Second));
  EXPECT_EQ(seen, (std::set<float>{21, 22, 23, 24, 25, 26}));  // bot levels 17 to 22
}

TEST_F(MetaControllerTest, TheBuildingBalanceInterfaceAnswersLikeTheController) {
  // Past the step at 10, so the common cap is 70 and the neutral start is 15.
  progress.Level = 12;
  const IBuildingBalance& balance = Meta();
  EXPECT_EQ(balance.GetPopulationRate(PlayerType::First), Meta().GetPopulationRate(PlayerType::First));
  EXPECT_EQ(balance.GetBuildingPopulationLimit(PlayerType::Second), 70);
  EXPECT_EQ(balance.GetStartPopulation(PlayerType::Neutral), 15);
}

TEST_F(MetaControllerTest, TheMostExpensiveUpgradeIsPickedAmongTheTiedOnes) {
  engine::Random random(3);
  std::set<UpgradeType> tied;
  // All three are at level 1 and cost 60; the pick among equals is random, and 200 draws are
  // enough to show each of them.
  for (int i = 0; i < 200; ++i) tied.insert(Meta().GetMostExpensiveUpgrade(random));
  EXPECT_EQ(tied, (std::set<UpgradeType>{UpgradeType::Start, UpgradeType::Spawn, UpgradeType::Offline}));

  // Offline is now at level 2 and costs 100, alone at the top, so chance has no part.
  Meta().IncreaseOfflineFree();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Meta().GetMostExpensiveUpgrade(random), UpgradeType::Offline);

  // Spawn joins it at 100, while start population stays at 60 and drops out of the draw.
  Meta().IncreaseSpawnFree();
  std::set<UpgradeType> two;
  for (int i = 0; i < 200; ++i) two.insert(Meta().GetMostExpensiveUpgrade(random));
  EXPECT_EQ(two, (std::set<UpgradeType>{UpgradeType::Spawn, UpgradeType::Offline}));
}
