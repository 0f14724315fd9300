/*
 * Checks the bot preset's default values and the loader that fills a preset from JSON text or from
 * a file on disk. LoadText is given a path beside the text, and the path comes back in two ways:
 * its stem becomes the name when the JSON gives none, and the whole path opens each error message.
 * Value is dereferenced only after an ASSERT on Ok has passed, since a failed load has no preset
 * to look at. Bounds and messages are spelled out here, so a change to either in the loader has to
 * be repeated in these tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bot/BotPresetV3Loader.h"
#include "engine/Log.h"

namespace {

using namespace Quarnel::Bot::V3;

TEST(BotPresetV3, ANewPresetCarriesTheDefaults) {
  BotPresetV3 p;
  EXPECT_EQ(p.WaitTimeBetweenDecisions(), 1);
  EXPECT_EQ(p.TraceDuration(), 6);
  EXPECT_EQ(p.StepDuration(), 0.5f);
  EXPECT_EQ(p.ForcesBalanceFactor(), 1);
  EXPECT_EQ(p.BuildingsBalanceFactor(), 1);
  EXPECT_EQ(p.SpawnBalanceFactor(), 1);
  EXPECT_EQ(p.FightersInSegment(), 10);
  EXPECT_FALSE(p.IsConsiderGroupToGroupIntersection());
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(p.CommandInDecisionOrder(), (RankWindow{0, 0}));
  EXPECT_EQ(p.MaxBuildingsMove(), 3);
  EXPECT_EQ(p.TargetReachedTimeBoost(), 0);
  EXPECT_EQ(p.AlivePlayerBuildingsLimit(), -1);
  EXPECT_FALSE(p.IsForbiddenUpgrade());
  EXPECT_EQ(p.Name(), "");
}

TEST(BotPresetV3Loader, AnEmptyAssetKeepsTheDefaultsAndTakesTheFileName) {
  auto result = BotPresetV3Loader::LoadText("{}", "content/bots/Easy.json");
  ASSERT_TRUE(result.Ok()) << result.Error;
  EXPECT_EQ(result.Value->Name(), "Easy");
  EXPECT_EQ(result.Value->TraceDuration(), 6);
  EXPECT_EQ(result.Value->MaxBuildingsMove(), 3);
}

TEST(BotPresetV3Loader, ReadsEveryField) {
  // Each value differs from its default, so a field the loader skipped would show up. The three
  // balance factors also differ from one another (2, 3, 4), which would expose a mix-up between
  // them. The "comment" key has to be accepted although other unknown keys are errors.
  const char* text = R"({
    "type": "BotPresetV3", "name": "Hard", "waitTimeBetweenDecisions": 0.5, "traceDuration": 4,
    "stepDuration": 0.25, "forcesBalanceFactor": 2, "buildingsBalanceFactor": 3, "spawnBalanceFactor": 4,
    "fightersInSegment": 5, "isConsiderGroupToGroupIntersection": true,
    "commandInDecisionOrder": {"x": 1, "y": 3}, "maxBuildingsMove": 2, "targetReachedTimeBoost": 0.75,
    "alivePlayerBuildingsLimit": 2, "isForbiddenUpgrade": true, "comment": "designers may annotate"
  })";
  auto result = BotPresetV3Loader::LoadText(text, "hard.json");
  ASSERT_TRUE(result.Ok()) << result.Error;
  const BotPresetV3& p = *result.Value;
  EXPECT_EQ(p.Name(), "Hard");
  // 0.5, 0.25 and 0.75 have exact binary forms, so plain equality is enough after parsing.
  EXPECT_EQ(p.WaitTimeBetweenDecisions(), 0.5f);
  EXPECT_EQ(p.TraceDuration(), 4);
  EXPECT_EQ(p.StepDuration(), 0.25f);
  EXPECT_EQ(p.ForcesBalanceFactor(), 2);
  EXPECT_EQ(p.BuildingsBalanceFactor(), 3);
  EXPECT_EQ(p.SpawnBalanceFactor(), 4);
  EXPECT_EQ(p.FightersInSegment(), 5);
  EXPECT_TRUE(p.IsConsiderGroupToGroupIntersection());
  EXPECT_EQ(p.CommandInDecisionOrder(), (RankWindow{1, 3}));
  EXPECT_EQ(p.MaxBuildingsMove(), 2);
  EXPECT_EQ(p.TargetReachedTimeBoost(), 0.75f);
  EXPECT_EQ(p.AlivePlayerBuildingsLimit(), 2);
  EXPECT_TRUE(p.IsForbiddenUpgrade());
}

TEST(BotPresetV3Loader, ErrorsNameTheFileAndThePath) {
  struct Case {
    const char* Text;
    const char* Error;
  };
  // Fields a case leaves out keep their defaults, and some cases rest on that: a stepDuration of
  // 1e-9 fails because the default trace of 6 would need 6e9 steps, far above 1000. Order matters
  // too: -1 for maxBuildingsMove is also outside 0 to 5, yet the sign message must be the one
  // reported.
  const Case cases[] = {
      {R"({"tracDuration": 6})", "bots/hard.json: /tracDuration: unknown field"},
      {R"({"traceDuration": "6"})", "bots/hard.json: /traceDuration: expected a number"},
      {R"({"fightersInSegment": 2.5})", "bots/hard.json: /fightersInSegment: expected an integer"},
      {R"({"commandInDecisionOrder": {"x": 1, "z": 2}})", "bots/hard.json: /commandInDecisionOrder/z: unknown field"},
      {R"({"commandInDecisionOrder": {"x": 3, "y": 1}})", "bots/hard.json: /commandInDecisionOrder: expected 0 <= x <= y"},
      {R"({"stepDuration": 0})", "bots/hard.json: /stepDuration: must be positive"},
      {R"({"fightersInSegment": 0})", "bots/hard.json: /fightersInSegment: must be at least 1"},
      {R"({"maxBuildingsMove": -1})", "bots/hard.json: /maxBuildingsMove: must not be negative"},
      {R"({"type": "BotPresetV2"})", "bots/hard.json: /type: expected \"BotPresetV3\""},
      {R"([1, 2])", "bots/hard.json: expected an object"},
      {R"({"traceDuration": )", "bots/hard.json: not valid JSON"},
      // Bounds that keep one decision finite: steps per trace, commands per decision.
      {R"({"traceDuration": 1e30})", "bots/hard.json: /traceDuration: must be between 0 and 60"},
      {R"({"traceDuration": -1})", "bots/hard.json: /traceDuration: must be between 0 and 60"},
      {R"({"stepDuration": 1e-9})", "bots/hard.json: /stepDuration: traceDuration / stepDuration must be at most 1000"},
      {R"({"maxBuildingsMove": 40})", "bots/hard.json: /maxBuildingsMove: must be between 0 and 5"},
      {R"({"fightersInSegment": 2000000000})", "bots/hard.json: /fightersInSegment: must be between 1 and 10000"},
      {R"({"waitTimeBetweenDecisions": 1e9})", "bots/hard.json: /waitTimeBetweenDecisions: must be between 0 and 3600"},
      {R"({"forcesBalanceFactor": 3e38})", "bots/hard.json: /forcesBalanceFactor: must be between"},
      {R"({"traceDuration": 1e400})", "bots/hard.json: number overflow parsing '1e400'"},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    auto result = BotPresetV3Loader::LoadText(c.Text, "bots/hard.json");
    EXPECT_FALSE(result.Ok());
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test. It lets a table entry stop early, as the forcesBalanceFactor one does before its
    // bounds.
    EXPECT_EQ(result.Error.rfind(c.Error, 0), 0u) << result.Error;
  }
}

TEST(BotPresetV3Loader, LoadsAFileAndReportsAMissingOne) {
  auto dir = std::filesystem::temp_directory_path() / "tarvo_bot_preset_test";
  std::filesystem::create_directories(dir);
  auto file = dir / "Medium.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadFile opens it.
  std::ofstream(file) << R"({"maxBuildingsMove": 1})";
  auto loaded = BotPresetV3Loader::LoadFile(file);
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  EXPECT_EQ(loaded.Value->Name(), "Medium");
  EXPECT_EQ(loaded.Value->MaxBuildingsMove(), 1);
  engine::LogCapture log;
  auto missing = BotPresetV3Loader::LoadFile(dir / "Nope.json");
  EXPECT_FALSE(missing.Ok());
  // Only the file name is looked for, because the temporary directory differs between machines.
  EXPECT_NE(missing.Error.find("Nope.json"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
