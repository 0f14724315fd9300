/*
 * Tests the JSON config loaders from two sides: the content files must load and behave sensibly in
 * the classes that use them, and broken texts must fail with a message naming the file and the
 * JSON path. LoadFile reads a path, while LoadText takes the text and the name that heads its
 * messages. The result's Ok is checked before Value is used, since a failed load reports through
 * Error. Loaded values then feed the manager, Economy and MetaController. The parameterized suites
 * run one broken text per case.
 */
#include <string>

#include <gtest/gtest.h>

#include "CountingPrefs.h"
#include "FixedLevelProgress.h"
#include "economy/CurrencyConfigLoader.h"
#include "economy/CurrencyManager.h"
#include "economy/EconomyConfigLoader.h"
#include "economy/MetaConfigLoader.h"
#include "economy/MetaController.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

std::string ContentFile(const std::string& name) { return std::string(TARVO_SOURCE_DIR) + "/content/config/" + name; }

struct ErrorCase {
  const char* name;
  const char* text;
  const char* error;
};

std::string CaseName(const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; }

// A valid curve file with one field replaced, for the error cases.
std::string MetaText(const std::string& field, const std::string& value) {
  // One step at level 1 satisfies the stairs curves too, which need at least one step, so the same
  // text can stand for all nine curves.
  std::string curve = R"({"start": 1, "steps": [{"level": 1, "value": 1}]})";
  std::string text = "{";
  // Each curve has to be present, because a missing field is an error of its own and could hide
  // the one under test. Just the named field gets the case's value.
  for (const char* name : {"levelFinishReward", "startPopulation", "generationSpeed", "offlineEarning", "boostersCost",
                           "neutralRate", "neutralStart", "neutralCap", "commonCap"})
    text += std::string("\"") + name + "\": " + (field == name ? value : curve) + ", ";
  text += "\"botUpgrade\": " + (field == "botUpgrade" ? value : std::string("0.5")) + ", ";
  text += "\"botRandomOffset\": " + (field == "botRandomOffset" ? value : std::string("1")) + "}";
  return text;
}

}  // namespace

TEST(ContentConfig, TheCurrenciesLoadAndBehaveAsAuthored) {
  auto result = CurrencyConfigLoader::LoadFile(ContentFile("currencies.json"));
  ASSERT_TRUE(result.Ok()) << result.Error;
  CountingPrefs prefs;
  engine::Scene world;
  // The list owns its currencies through unique_ptr, so it has to be moved into the manager; the
  // result is not used for currencies after this.
  Quarnel::Currency::CurrencyManager manager(world, prefs, std::move(*result.Value));
  auto* soft = manager.GetCurrency("Soft");
  auto* rating = manager.GetCurrency("Rating");
  ASSERT_TRUE(soft && rating);
  // From zero this gives 10.6, which rounds to 11; cutting the fraction would leave 10.
  soft->Earn(10.6f);
  EXPECT_EQ(soft->Amount(), 11);  // whole coins
  soft->Earn(1);
  EXPECT_EQ(soft->Amount(), 12);
  soft->Spend(50);
  EXPECT_EQ(soft->Amount(), 0);  // never below zero
  soft->Earn(5e6f);
  EXPECT_EQ(soft->Amount(), 999999);
  // Currency ignores changes within a small float tolerance, so the ceiling must be low enough for
  // a step of 1 to register: 999999 - 1 has to give 999998.
  soft->Spend(1);
  EXPECT_EQ(soft->Amount(), 999998);  // a single coin still counts at the ceiling
  rating->Earn(1e9f);
  EXPECT_EQ(rating->Amount(), 1e9f);  // no ceiling
  rating->Spend(2e9f);
  EXPECT_EQ(rating->Amount(), 0);
}

TEST(ContentConfig, TheCurvesLoadAndUpgradesStayAffordable) {
  auto result = MetaConfigLoader::LoadFile(ContentFile("meta_config.json"));
  ASSERT_TRUE(result.Ok()) << result.Error;
  auto& config = *result.Value;
  // Over the first 30 wins the rewards pay for most of ten levels of every upgrade.
  float rewards = 0, costs = 0;
  // The sums cover different ranges: thirty rewards against nine prices, because nine purchases
  // lift an upgrade from level 1 to level 10. The factor 3 counts three upgrades priced from the
  // same curve.
  for (int level = 1; level <= 30; ++level) rewards += config.GetLevelFinishReward(level);
  for (int level = 1; level < 10; ++level) costs += 3 * config.GetBoosterCost(level);
  // A band leaves room to retune the curves: with costs of 10000, the rewards must lie strictly
  // between 8000 and 12000.
  EXPECT_GT(rewards, 0.8f * costs);
  EXPECT_LT(rewards, 1.2f * costs);
  // Growth must be strict, so a flat stretch in one of these four curves fails. The loop stops at
  // 29 because it looks one level ahead.
  for (int level = 1; level < 30; ++level) {
    EXPECT_GT(config.GetGenerationSpeed(level + 1), config.GetGenerationSpeed(level));
    EXPECT_GT(config.GetStartPopulation(level + 1), config.GetStartPopulation(level));
    EXPECT_GT(config.GetOfflineEarning(level + 1), config.GetOfflineEarning(level));
    EXPECT_GT(config.GetBoosterCost(level + 1), config.GetBoosterCost(level));
    EXPECT_LT(config.GetNeutralCap(level), config.GetCommonCap(level));
  }
}

TEST(ContentConfig, TheEconomyAmountsLoad) {
  auto result = EconomyConfigLoader::LoadFile(ContentFile("economy.json"));
  ASSERT_TRUE(result.Ok()) << result.Error;
  Economy economy(result.Value->EconomySettings);
  EXPECT_EQ(economy.AddCurrencyAmount(), 175);
  EXPECT_EQ(economy.RatingLoseAmount(), 5);
  EXPECT_EQ(result.Value->LoseMultiplier, 0.2f);
}

TEST(ContentConfig, TheLoadedPiecesWorkTogether) {
  auto currencies = CurrencyConfigLoader::LoadFile(ContentFile("currencies.json"));
  auto config = MetaConfigLoader::LoadFile(ContentFile("meta_config.json"));
  auto economy = EconomyConfigLoader::LoadFile(ContentFile("economy.json"));
  ASSERT_TRUE(currencies.Ok() && config.Ok() && economy.Ok());
  CountingPrefs prefs;
  engine::Scene world;
  Quarnel::Currency::CurrencyManager manager(world, prefs, std::move(*currencies.Value));
  FixedLevelProgress progress;
  MetaController meta(prefs, *config.Value, progress, manager, economy.Value->LoseMultiplier);
  meta.Start();
  // The balance is set to exactly the price, so the purchase must accept an exact balance and
  // leave 0. Soft rounds to whole coins, so this leans on a price that rounding does not lower.
  manager.GetCurrency("Soft")->Set(meta.GetStartPopulationCost());
  meta.IncreaseStartPopulation();
  EXPECT_EQ(meta.PlayerStartPopulationLevel(), 2);
  EXPECT_EQ(manager.GetCurrency("Soft")->Amount(), 0);
}

TEST(ConfigLoader, AMissingFileIsNamed) {
  engine::LogCapture log;
  auto result = MetaConfigLoader::LoadFile("no/such/meta_config.json");
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.Error, "no/such/meta_config.json: cannot read the file");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MetaConfigLoader] no/such/meta_config.json: cannot read"));
}

// The manager, not the loader, passes over these; the loader hands every asset on in
// file order and names what will be passed over.
TEST(ConfigLoader, RepeatedAndEmptyCurrencyIdsLoadWithWarnings) {
  engine::LogCapture log;
  auto result = CurrencyConfigLoader::LoadText(
      R"([{"id": "Soft", "defaultAmount": 1}, {"id": ""}, {"id": "Soft", "defaultAmount": 2}, {"id": "Rating"}])",
      "content/config/currencies.json");
  ASSERT_TRUE(result.Ok()) << result.Error;
  // Four entries in, four out. The indexes in the warnings count from zero, so /1 is the entry
  // with the empty id.
  ASSERT_EQ(result.Value->size(), 4u);
  EXPECT_EQ(result.Warnings, (std::vector<std::string>{
                                 "content/config/currencies.json: /1/id: empty currency id; the currency is skipped",
                                 "content/config/currencies.json: /2/id: duplicate currency id 'Soft'; the first one is kept"}));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "CurrencyConfigLoader"));

  CountingPrefs prefs;
  engine::Scene world;
  Quarnel::Currency::CurrencyManager manager(world, prefs, std::move(*result.Value));
  ASSERT_EQ(manager.GetAvailableCurrencies().size(), 2u);
  EXPECT_EQ(manager.GetCurrency("Soft")->Amount(), 1) << "the first one stays";
}

class CurrencyLoaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CurrencyLoaderErrors, NameTheFileAndThePath) {
  engine::LogCapture log;
  auto result = CurrencyConfigLoader::LoadText(GetParam().text, "content/config/currencies.json");
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.Error, GetParam().error);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("[CurrencyConfigLoader] ") + GetParam().error));
}

// Paths count from zero and point at the element at fault: in UnknownDecorator the Clamp at index
// 0 passes and the Round at index 1 is reported. NotAnArray and Empty concern the whole document
// and carry no path. A misspelled field is an error, so it cannot quietly leave a default in
// place. BadJson reports a position instead: in its second line the comma is column 16 and the
// brace after it column 17.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyLoaderErrors,
    testing::Values(
        ErrorCase{"MissingId", R"([{"defaultAmount": 3}])", "content/config/currencies.json: /0: missing field 'id'"},
        ErrorCase{"UnknownField", R"([{"id": "Soft", "defaultAmout": 3}])",
                  "content/config/currencies.json: /0/defaultAmout: unknown field"},
        ErrorCase{"WrongType", R"([{"id": "Soft", "defaultAmount": "3"}])",
                  "content/config/currencies.json: /0/defaultAmount: expected a number"},
        ErrorCase{"UnknownDecorator", R"([{"id": "Soft", "decorators": [{"type": "Clamp"}, {"type": "Round"}]}])",
                  "content/config/currencies.json: /0/decorators/1/type: unknown decorator type 'Round'"},
        ErrorCase{"UnknownRoundMode", R"([{"id": "Soft", "decorators": [{"type": "Integer", "roundMode": "Up"}]}])",
                  "content/config/currencies.json: /0/decorators/0/roundMode: unknown round mode 'Up'"},
        ErrorCase{"CrossedLimits", R"([{"id": "Soft", "decorators": [{"type": "Clamp", "downLimit": 5, "upLimit": 1}]}])",
                  "content/config/currencies.json: /0/decorators/0: downLimit is above upLimit"},
        ErrorCase{"NotAnArray", R"({"id": "Soft"})", "content/config/currencies.json: expected an array"},
        ErrorCase{"Empty", R"([])", "content/config/currencies.json: no currency is defined"},
        ErrorCase{"BadJson", "[\n  {\"id\": \"Soft\",}]", "content/config/currencies.json: not valid JSON at line 2, column 17"}),
    CaseName);

struct MetaErrorCase {
  const char* name;
  const char* field;  // the field replaced in a valid file, or "" for a whole text
  const char* value;
  const char* error;  // what follows the file name
};

class MetaLoaderErrors : public testing::TestWithParam<MetaErrorCase> {};

TEST_P(MetaLoaderErrors, NameTheFileAndThePath) {
  const auto& c = GetParam();
  // With an empty field, value is the whole document; otherwise it replaces one field of a valid
  // file, so the error must come from that field.
  std::string text = std::string(c.field).empty() ? c.value : MetaText(c.field, c.value);
  engine::LogCapture log;
  auto result = MetaConfigLoader::LoadText(text, "content/config/meta_config.json");
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.Error, std::string("content/config/meta_config.json: ") + c.error);
}

// Descending repeats level 1, so equal levels are refused as well as falling ones. Bounds depend
// on the field: up to 10000 for the start of startPopulation, but 1000 for a neutralRate step.
// StairsWithoutSteps is stopped at load, because MetaConfig could answer such a curve only with
// its start value and a logged error. BeyondDouble exceeds the largest double, about 1.8e308, so
// parsing itself fails and the message has no path. MissingCurve has a valid botUpgrade and fails
// on an absent curve.
INSTANTIATE_TEST_SUITE_P(
    Cases, MetaLoaderErrors,
    testing::Values(
        MetaErrorCase{"Descending", "boostersCost",
                      R"({"start": 1, "steps": [{"level": 1, "value": 1}, {"level": 1, "value": 2}]})",
                      "/boostersCost/steps/1/level: steps must be in ascending level"},
        MetaErrorCase{"StairsWithoutSteps", "neutralCap", R"({"start": 1, "steps": []})",
                      "/neutralCap/steps: a stairs curve needs at least one step"},
        MetaErrorCase{"StepWithoutValue", "commonCap", R"({"steps": [{"level": 3}]})",
                      "/commonCap/steps/0: missing field 'value'"},
        MetaErrorCase{"FractionalLevel", "startPopulation", R"({"steps": [{"level": 1.5, "value": 1}]})",
                      "/startPopulation/steps/0/level: expected an integer"},
        MetaErrorCase{"NegativeOffset", "botRandomOffset", "-1", "/botRandomOffset: must be between 0 and 1000"},
        MetaErrorCase{"NegativeUpgrade", "botUpgrade", "-0.5", "/botUpgrade: must be between 0 and 100"},
        MetaErrorCase{"HugeStartPopulation", "startPopulation", R"({"start": 1e30, "steps": []})",
                      "/startPopulation/start: must be between 0 and 10000"},
        MetaErrorCase{"NegativeStartPopulation", "startPopulation", R"({"start": -5, "steps": []})",
                      "/startPopulation/start: must be between 0 and 10000"},
        MetaErrorCase{"NegativeGain", "levelFinishReward", R"({"start": 1, "steps": [{"level": 1, "value": -3}]})",
                      "/levelFinishReward/steps/0/value: must be between 0 and 1e+06"},
        MetaErrorCase{"HugeRate", "neutralRate", R"({"steps": [{"level": 1, "value": 1e9}]})",
                      "/neutralRate/steps/0/value: must be between 0 and 1000"},
        MetaErrorCase{"LevelZero", "commonCap", R"({"steps": [{"level": 0, "value": 60}]})",
                      "/commonCap/steps/0/level: levels start at 1"},
        MetaErrorCase{"BeyondDouble", "", R"({"botUpgrade": 1e400})", "number overflow parsing '1e400'"},
        MetaErrorCase{"MissingCurve", "", R"({"botUpgrade": 1})", "missing field 'levelFinishReward'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EconomyLoader, NegativeAmountsAreRejectedWithTheirPath) {
  engine::LogCapture log;
  auto result = EconomyConfigLoader::LoadText(R"({"economy": {"ratingLoseAmount": -5}})", "content/config/economy.json");
  EXPECT_EQ(result.Error, "content/config/economy.json: /economy/ratingLoseAmount: must not be negative");
}

// An empty object is valid here, unlike in the curve file, where a missing field is an error. The
// loader must leave the initial 175, 5 and 0.2 alone.
TEST(EconomyLoader, AbsentAmountsKeepTheirInitialValues) {
  auto result = EconomyConfigLoader::LoadText("{}", "content/config/economy.json");
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(result.Value->EconomySettings.AddCurrencyAmount, 175);
  EXPECT_EQ(result.Value->EconomySettings.RatingLoseAmount, 5);
  EXPECT_EQ(result.Value->LoseMultiplier, 0.2f);
}
