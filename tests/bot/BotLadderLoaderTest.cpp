/*
 * Tests that a ladder written as JSON becomes a BotLadder, that bad input is refused with its
 * place named, and that the result can be applied to a BotInitializator. Small ladders are put
 * together as text by Ladder() and read through Load(), with FakePresets standing in for the
 * preset files and counting requests. Two further tests read the real content folder and check its
 * balance, so editing those files can fail them without any code change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "bot/BotLadderLoader.h"
#include "bot/BotPresetV3Loader.h"
#include "engine/Log.h"

namespace {

using Quarnel::Bot::V3::BotPresetV3;
using Quarnel::Bot::V3::BotPresetV3Loader;
using Quarnel::Bot::V3::RankWindow;

// Rooted at the source folder, so the content is found whatever directory the tests run from.
const std::filesystem::path CONTENT = std::filesystem::path(TARVO_SOURCE_DIR) / "content" / "bots";

// Presets from memory: every name known, each a default preset under its name.
struct FakePresets {
  std::set<std::string> missing;
  std::map<std::string, int> loads;
  ConfigResult<BotPresetV3> operator()(const std::string& name) {
    // Counted before the missing check, so a failed request counts as well.
    ++loads[name];
    if (missing.count(name)) return {std::nullopt, name + ".json: cannot read the file"};
    // Uses the real parser on an empty object, so every setting takes its default.
    return BotPresetV3Loader::LoadText("{}", name + ".json");
  }
};

ConfigResult<BotLadder> Load(const std::string& text, FakePresets& presets) {
  // The lambda captures by reference so that the counts land in the caller's object; handing over
  // the functor itself could leave them in a copy.
  return BotLadderLoader::LoadText(text, "ladder.json", [&presets](const std::string& n) { return presets(n); });
}

// The two thresholds differ, so a mix-up of wins and losses would show.
const char* LEVEL = R"({"winsToLevelUp": 2, "losesToLevelDown": 3, "presets": [{"preset": "a", "weight": 2}]})";

// The extra text goes between two fields and must therefore end with a comma, as in "debugPreset":
// "a", while an empty string leaves the JSON valid.
std::string Ladder(const std::string& levels, const std::string& extra = "") {
  return R"({"startBot": "start", )" + extra + R"("levels": [)" + levels + "]}";
}

TEST(BotLadderLoader, ReadsTheLevelsAndLoadsEveryPresetOnce) {
  FakePresets presets;
  // The second level gives "a" no weight and "b" an explicit 0, which keeps the default of 1 apart
  // from a weight that was really written.
  std::string levels = std::string(LEVEL) + R"(, {"winsToLevelUp": 1, "losesToLevelDown": 1,
      "presets": [{"preset": "a"}, {"preset": "b", "weight": 0}]})";
  auto result = Load(Ladder(levels, R"("debugPreset": "a", "lowLevelPresetEveryFights": 4, )"), presets);
  ASSERT_TRUE(result.Ok()) << result.Error;
  const BotLadder& ladder = *result.Value;
  ASSERT_EQ(ladder.Levels.size(), 2u);
  EXPECT_EQ(ladder.Levels[0].WinsToLevelUp, 2);
  EXPECT_EQ(ladder.Levels[0].LosesToLevelDown, 3);
  EXPECT_EQ(ladder.Levels[0].Preset[0].Weight, 2);
  EXPECT_EQ(ladder.Levels[1].Preset[0].Weight, 1);  // the default weight
  EXPECT_EQ(ladder.Levels[1].Preset[1].Weight, 0);
  // Compares pointers, not contents: both levels share the preset that was loaded for the name
  // "a".
  EXPECT_EQ(ladder.Levels[0].Preset[0].Preset, ladder.Levels[1].Preset[0].Preset);  // one object
  EXPECT_EQ(ladder.DebugPreset, ladder.Find("a"));
  EXPECT_EQ(ladder.StartBot->Name(), "start");
  // An optional preset that is not named stays null and is no error.
  EXPECT_FALSE(ladder.ReferencePreset);
  EXPECT_FALSE(ladder.IsDebugEnabled);
  EXPECT_EQ(ladder.LowLevelPresetEveryFights, 4);
  // "a" is named three times, by both levels and as the debug preset, yet it is requested once.
  EXPECT_EQ(presets.loads, (std::map<std::string, int>{{"start", 1}, {"a", 1}, {"b", 1}}));
}

TEST(BotLadderLoader, BadLaddersAreRefusedWhereTheyAreWrong) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  // Each text breaks one rule. The expected error names the place as a path with indexes from 0,
  // so "/levels/0/presets/0/weight" is the weight of the first preset in the first level; a
  // missing field is reported by its name. The case without a start bot is written out by hand
  // because Ladder() always adds one.
  const Case cases[] = {
      {"no levels", Ladder(""), "/levels: expected at least one level"},
      {"a level without presets", Ladder(R"({"winsToLevelUp": 1, "losesToLevelDown": 1, "presets": []})"),
       "/levels/0/presets: expected at least one preset"},
      {"a negative weight",
       Ladder(R"({"winsToLevelUp": 1, "losesToLevelDown": 1, "presets": [{"preset": "a", "weight": -1}]})"),
       "/levels/0/presets/0/weight: must not be negative"},
      {"a threshold of 0", Ladder(R"({"winsToLevelUp": 0, "losesToLevelDown": 1, "presets": [{"preset": "a"}]})"),
       "/levels/0/winsToLevelUp: must be at least 1"},
      {"a missing threshold", Ladder(R"({"winsToLevelUp": 1, "presets": [{"preset": "a"}]})"),
       "missing field 'losesToLevelDown'"},
      {"a rhythm of 0", Ladder(LEVEL, R"("lowLevelPresetEveryFights": 0, )"),
       "/lowLevelPresetEveryFights: must be at least 1"},
      {"no start bot", R"({"levels": [)" + std::string(LEVEL) + "]}", "missing field 'startBot'"},
      {"debug without a debug preset", Ladder(LEVEL, R"("isDebugEnabled": true, )"),
       "/isDebugEnabled: no debugPreset to use"},
      {"a preset that cannot be loaded", Ladder(LEVEL, R"("debugPreset": "gone", )"),
       "/debugPreset: cannot load preset 'gone'"},
      {"a name that leaves the folder", Ladder(LEVEL, R"("debugPreset": "../secret", )"),
       "/debugPreset: a preset name is"},
      {"a typo", Ladder(LEVEL, R"("startbot": "x", )"), "/startbot: unknown field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePresets presets;
    presets.missing = {"gone"};
    // A fresh capture for each case, so an error logged by an earlier one cannot satisfy the check
    // below.
    engine::LogCapture log;
    auto result = Load(c.text, presets);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Error.find("ladder.json"), std::string::npos) << result.Error;
    // A substring search, so the table needs just the telling part of the message.
    EXPECT_NE(result.Error.find(c.error), std::string::npos) << result.Error;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BotLadderLoader]"));
  }
}

TEST(BotLadderLoader, PresetNamesArePlainWords) {
  // Letters, digits, underscore and hyphen pass. Dots, slashes, backslashes, spaces and the empty
  // name do not, which keeps a name from adding a folder or an extension of its own.
  for (const char* good : {"master", "start_bot", "level-2", "A9"}) EXPECT_TRUE(BotLadderLoader::IsPresetName(good));
  for (const char* bad : {"", "../x", "a/b", "a.json", "a b", "/abs", "a\\b"})
    EXPECT_FALSE(BotLadderLoader::IsPresetName(bad)) << bad;
}

TEST(BotLadderLoader, TheShippedLadderLoadsWithEveryPreset) {
  auto result = BotLadderLoader::LoadFile(CONTENT / "ladder.json");
  ASSERT_TRUE(result.Ok()) << result.Error;
  const BotLadder& ladder = *result.Value;
  EXPECT_GE(ladder.Levels.size(), 6u);
  ASSERT_TRUE(ladder.StartBot);
  ASSERT_TRUE(ladder.DebugPreset);
  ASSERT_TRUE(ladder.ReferencePreset);
  // Debug mode would force one preset on all matches, so the shipped ladder must have it off even
  // though a debug preset is named.
  EXPECT_FALSE(ladder.IsDebugEnabled);
  EXPECT_EQ(ladder.LowLevelPresetEveryFights, 3);
  for (const auto& level : ladder.Levels) {
    EXPECT_GE(level.WinsToLevelUp, 1);
    EXPECT_GE(level.LosesToLevelDown, 1);
    ASSERT_FALSE(level.Preset.empty());
  }
  // Every preset file in the folder is used by the ladder, so none is dead content.
  for (const auto& entry : std::filesystem::directory_iterator(CONTENT / "presets"))
    EXPECT_TRUE(ladder.Find(entry.path().stem().string())) << entry.path();
}

// The heaviest preset of a level stands for it.
const BotPresetV3& MainPreset(const BotInitializator::Presets& level) {
  // Needs a level with at least one preset, since front() on an empty list is undefined. The
  // loader refuses such levels.
  const BotInitializator::PresetWeight* best = &level.Preset.front();
  // The strict comparison keeps the earlier entry on a tie: weights 2, 2 choose the first, 1, 2
  // the second.
  for (const auto& entry : level.Preset)
    if (entry.Weight > best->Weight) best = &entry;
  // Unchecked cast, valid for ladders from the loader, whose presets are BotPresetV3.
  return static_cast<const BotPresetV3&>(*best->Preset);
}

TEST(BotLadderLoader, TheShippedLadderGetsHarderLevelByLevel) {
  auto result = BotLadderLoader::LoadFile(CONTENT / "ladder.json");
  ASSERT_TRUE(result.Ok()) << result.Error;
  const auto& levels = result.Value->Levels;
  // Comparing neighbours is enough, because the order carries over from each pair to the next.
  // Equal values are allowed, so a level may differ from the one before in just some of these
  // settings.
  for (size_t i = 1; i < levels.size(); ++i) {
    SCOPED_TRACE(i);
    const BotPresetV3& easier = MainPreset(levels[i - 1]);
    const BotPresetV3& harder = MainPreset(levels[i]);
    EXPECT_LE(harder.WaitTimeBetweenDecisions(), easier.WaitTimeBetweenDecisions());
    EXPECT_LE(harder.CommandInDecisionOrder().X, easier.CommandInDecisionOrder().X);
    EXPECT_LE(harder.CommandInDecisionOrder().Y, easier.CommandInDecisionOrder().Y);
    EXPECT_GE(harder.MaxBuildingsMove(), easier.MaxBuildingsMove());
  }
  // The neighbour checks alone would accept a ladder whose levels are all alike. Fixing both ends
  // rules that out: the wait has to come down from at least 3 to 1, and the gap between X and Y
  // from at least 5 to at most 2.
  const BotPresetV3& easiest = MainPreset(levels.front());
  EXPECT_GE(easiest.WaitTimeBetweenDecisions(), 3);
  EXPECT_GE(easiest.CommandInDecisionOrder().Y - easiest.CommandInDecisionOrder().X, 5);
  const BotPresetV3& hardest = MainPreset(levels.back());
  EXPECT_EQ(hardest.WaitTimeBetweenDecisions(), 1);
  EXPECT_EQ(hardest.CommandInDecisionOrder().X, 0);
  EXPECT_LE(hardest.CommandInDecisionOrder().Y, 2);
  EXPECT_TRUE(hardest.IsConsiderGroupToGroupIntersection());
}

TEST(BotLadderLoader, ApplyingALadderConfiguresTheService) {
  FakePresets presets;
  auto result = Load(Ladder(LEVEL, R"("debugPreset": "d", "isDebugEnabled": true, "lowLevelPresetEveryFights": 5, )"),
                     presets);
  ASSERT_TRUE(result.Ok()) << result.Error;
  // The service stands alone, with no game object or scene, so applying a ladder must not depend
  // on either.
  BotInitializator service;
  result.Value->ApplyTo(service);
  EXPECT_EQ(service.BotLevels(), 1);
  EXPECT_EQ(service.StartBot()->Name(), "start");
  EXPECT_EQ(service.DebugPreset()->Name(), "d");
  EXPECT_TRUE(service.IsDebugEnabled());
  EXPECT_EQ(service.LowLevelPresetEveryFights(), 5);
  EXPECT_EQ(service.GetPresets()[0].Preset[0].Preset->Name(), "a");
}

}  // namespace
