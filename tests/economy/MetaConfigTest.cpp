/*
 * Checks MetaConfig's arithmetic on small curves that can be worked out by hand. Some getters add
 * up gains per level on top of a start value, others read their curve as stairs that hold the last
 * step reached. The bot level cap combines a rounded-up share of the level with a random offset
 * from a seedable generator, so a draw changes the config's state while a peek does not.
 */
#include <set>

#include <gtest/gtest.h>

#include "economy/MetaConfig.h"
#include "engine/Log.h"

namespace {

Balance Curve(float start, std::vector<GainBalance> steps) { return Balance{start, std::move(steps)}; }

// The reward curve is evaluated as an integral, the neutral rate as stairs.
MetaConfig WithIntegral(Balance balance) {
  MetaConfig::Settings s;
  s.LevelFinishReward = std::move(balance);
  return MetaConfig(std::move(s));
}
MetaConfig WithStairs(Balance balance) {
  MetaConfig::Settings s;
  s.NeutralRate = std::move(balance);
  return MetaConfig(std::move(s));
}

struct LevelValue {
  int level;
  float value;
};

}  // namespace

TEST(MetaConfigIntegral, AddsTheGainOfTheStepEachLevelFallsIn) {
  // Leaving a level adds the gain of the step that level falls in. Level 5 is 10 + 4 * 2 = 18,
  // level 10 is 10 + 9 * 2 = 28, and level 12 adds two gains of 5 to reach 38. Levels below 1 give
  // the start.
  auto config = WithIntegral(Curve(10, {{1, 2.f}, {10, 5.f}}));
  for (auto [level, value] : {LevelValue{1, 10}, {5, 18}, {10, 28}, {12, 38}, {0, 10}, {-3, 10}})
    EXPECT_EQ(config.GetLevelFinishReward(level), value) << "level " << level;
}

TEST(MetaConfigIntegral, CountsFromLevelOneWhateverTheFirstStep) {
  // Once level 5 is reached, its gain counts for the earlier levels too: (5 - 1) * 3 = 12,
  // straight after 0 at level 4.
  auto config = WithIntegral(Curve(0, {{5, 3.f}}));
  EXPECT_EQ(config.GetLevelFinishReward(4), 0);
  EXPECT_EQ(config.GetLevelFinishReward(5), 12);
  EXPECT_EQ(config.GetLevelFinishReward(6), 15);
}

TEST(MetaConfigIntegral, WithoutStepsIsTheStartValue) {
  auto config = WithIntegral(Curve(7, {}));
  EXPECT_EQ(config.GetLevelFinishReward(1), 7);
  EXPECT_EQ(config.GetLevelFinishReward(100), 7);
}

TEST(MetaConfigIntegral, EveryIntegralGetterReadsItsOwnCurve) {
  MetaConfig::Settings s;
  // Each curve yields its own number, so a getter reading a neighbour's curve fails. The stairs
  // curves need a step to avoid the error path.
  s.LevelFinishReward = Curve(1, {});
  s.StartPopulation = Curve(2, {});
  s.GenerationSpeed = Curve(3, {});
  s.OfflineEarning = Curve(4, {});
  s.BoostersCost = Curve(5, {});
  s.NeutralRate = Curve(0, {{1, 6}});
  s.NeutralStart = Curve(0, {{1, 7}});
  s.NeutralCap = Curve(0, {{1, 8}});
  s.CommonCap = Curve(0, {{1, 9}});
  MetaConfig config(std::move(s));
  EXPECT_EQ(config.GetLevelFinishReward(3), 1);
  EXPECT_EQ(config.GetStartPopulation(3), 2);
  EXPECT_EQ(config.GetGenerationSpeed(3), 3);
  EXPECT_EQ(config.GetOfflineEarning(3), 4);
  EXPECT_EQ(config.GetBoosterCost(3), 5);
  EXPECT_EQ(config.GetNeutralRate(3), 6);
  EXPECT_EQ(config.GetNeutralStartPopulation(3), 7);
  EXPECT_EQ(config.GetNeutralCap(3), 8);
  EXPECT_EQ(config.GetCommonCap(3), 9);
}

TEST(MetaConfigStairs, HoldsTheValueOfTheStepReached) {
  auto config = WithStairs(Curve(2, {{1, 4}, {5, 6}, {9, 8}}));
  for (auto [level, value] : {LevelValue{0, 2}, {1, 4}, {4, 4}, {5, 6}, {8, 6}, {9, 8}, {1000, 8}})
    EXPECT_EQ(config.GetNeutralRate(level), value) << "level " << level;
}

TEST(MetaConfigStairs, ASingleStepHoldsAtEveryLevel) {
  // A lone step applies even below its own level: level 0 gives 4, not the start value 2.
  auto config = WithStairs(Curve(2, {{5, 4}}));
  EXPECT_EQ(config.GetNeutralRate(0), 4);
  EXPECT_EQ(config.GetNeutralRate(50), 4);
}

TEST(MetaConfigStairs, NoStepsIsAnErrorAnsweredWithTheStart) {
  auto config = WithStairs(Curve(3, {}));
  engine::LogCapture log;
  EXPECT_EQ(config.GetNeutralRate(4), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MetaConfig]"));
}

TEST(MetaConfigBots, LevelOneIsAlwaysOne) {
  MetaConfig::Settings s;
  s.BotUpgrade = 7;
  s.BotRandomOffset = 3;
  MetaConfig config(std::move(s));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(config.GetBotUpgradeLevelsCap(1), 1);
}

TEST(MetaConfigBots, WithoutSpreadIsTheRoundedUpShare) {
  MetaConfig::Settings s;
  s.BotUpgrade = 0.5f;
  MetaConfig config(std::move(s));
  // 5 * 0.5 = 2.5 rounds up to 3, 6 gives exactly 3, and 7 gives 3.5, so 4.
  EXPECT_EQ(config.GetBotUpgradeLevelsCap(5), 3);
  EXPECT_EQ(config.GetBotUpgradeLevelsCap(6), 3);
  EXPECT_EQ(config.GetBotUpgradeLevelsCap(7), 4);
}

TEST(MetaConfigBots, SpreadCoversMinusOffsetUpToButExcludingPlusOffset) {
  MetaConfig::Settings s;
  s.BotUpgrade = 1;
  s.BotRandomOffset = 2;
  MetaConfig config(std::move(s));
  // The fixed seed makes the run repeatable, and 400 draws give ample chance to meet 10 plus each
  // of -2, -1, 0 and 1.
  config.Seed(11);
  std::set<float> seen;
  for (int i = 0; i < 400; ++i) seen.insert(config.GetBotUpgradeLevelsCap(10));
  EXPECT_EQ(seen, (std::set<float>{8, 9, 10, 11}));
}

TEST(MetaConfigBots, TheSameSeedRepeatsTheDraws) {
  MetaConfig::Settings s;
  s.BotUpgrade = 0.3f;
  s.BotRandomOffset = 5;
  MetaConfig a(s), b(s);
  a.Seed(42);
  b.Seed(42);
  for (int level = 2; level < 60; ++level) EXPECT_EQ(a.GetBotUpgradeLevelsCap(level), b.GetBotUpgradeLevelsCap(level));
}

TEST(MetaConfigBots, APeekGivesTheNextDrawWithoutTakingIt) {
  MetaConfig::Settings s;
  s.BotUpgrade = 0.3f;
  s.BotRandomOffset = 5;
  // untouched is drawn from but never peeked at. Both share a seed, so a peek that advanced the
  // generator would make the two drift apart in later rounds.
  MetaConfig looked(s), untouched(s);
  looked.Seed(42);
  untouched.Seed(42);
  for (int level = 2; level < 60; ++level) {
    float peek = looked.PeekBotUpgradeLevelsCap(level);
    EXPECT_EQ(looked.PeekBotUpgradeLevelsCap(level), peek) << "looking twice sees the same";
    EXPECT_EQ(looked.GetBotUpgradeLevelsCap(level), peek);
    EXPECT_EQ(untouched.GetBotUpgradeLevelsCap(level), peek) << "peeking moved nothing";
  }
}
