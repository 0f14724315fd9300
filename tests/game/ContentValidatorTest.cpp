/*
 * Runs the content validator on the shipped files and on copies with one thing broken at a time.
 * Each fixture test copies the content into a folder of its own, edits a file there, validates the
 * copy and looks for an error that names both the place and the problem. Most edits swap a piece
 * of text; others load the JSON, change it and write it back. The last test also starts a game on
 * the altered copy, to show that a warning does not stop it from running.
 */
#include <filesystem>
#include <fstream>

#include "GameWorldFixture.h"
#include "economy/CurrencyManager.h"
#include "game/ContentValidator.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped content in a scratch folder, to break on purpose.
class BrokenContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name give each test a folder of its own, so tests run side by
    // side do not overwrite each other.
    _root = fs::temp_directory_path() / ("tarvo-content-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left, since the copy fails on files that already exist.
    fs::remove_all(_root);
    fs::copy(ContentDir(), _root, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(_root); }

  // Changes the first occurrence only. A text that is not found fails the test, so a change in the
  // shipped content cannot turn an edit into one that does nothing. The assertion leaves just this
  // function; the calling test goes on.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(_root / file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(_root / file) << text;
  }
  std::vector<std::string> Validate() { return ContentValidator::ValidatePaths({_root.string()}, _root.string()); }
  // Both texts must stand in the same error; finding them in two different ones does not count.
  static bool Mentions(const std::vector<std::string>& errors, const std::string& a, const std::string& b) {
    for (const auto& e : errors)
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
  }

  fs::path _root;
  engine::LogCapture _quiet;  // the loader also logs what it reports
};

}  // namespace

TEST(ContentValidator, TheShippedContentIsValid) {
  auto errors = ContentValidator::ValidatePaths({ContentDir()}, ContentDir());
  // The message after << is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BrokenContent, AnUnknownFieldIsNamedWithItsFileAndPath) {
  Replace("buildings/building.json", "\"_playerOnStart\"", "\"_playerOnStrat\"");
  auto errors = Validate();
  EXPECT_TRUE(Mentions(errors, "buildings/building.json", "/components/0/_playerOnStrat: unknown field"));
}

TEST_F(BrokenContent, TwoPlayerSpawnsInOneStageAreAnAuthoringError) {
  // Turns the first bot spawn point into a player's, beside the player spawn point the stage
  // already has.
  Replace("levels/level_01.json", "\"_spawnType\": \"Bot\"", "\"_spawnType\": \"Player\"");
  auto errors = Validate();
  EXPECT_TRUE(Mentions(errors, "levels/level_01.json: /children/0/children/0/children/1", "second Player spawn point"));
}

TEST_F(BrokenContent, AMissingReferencedFileIsNamed) {
  Replace("buildings/building.json", "../fighters/fighter.json", "../fighters/ghost.json");
  auto errors = Validate();
  EXPECT_TRUE(Mentions(errors, "buildings/building.json", "ghost.json"));
}

TEST_F(BrokenContent, BuildingsTooCloseAreNamed) {
  nlohmann::json level;
  std::ifstream(_root / "levels/level_01.json") >> level;
  // The indexes follow the path expected in the error: first child, its first child, then the
  // building at index 2, which is moved next to another.
  level["children"][0]["children"][0]["children"][2]["transform"]["position"] = {0.3, -4.0, 0};
  std::ofstream(_root / "levels/level_01.json") << level.dump();
  auto errors = Validate();
  EXPECT_TRUE(Mentions(errors, "levels/level_01.json: /children/0/children/0/children/2", "closer than their scales"));
}

TEST_F(BrokenContent, ALevelTitleMustBeShortPrintableText) {
  // The three texts break the rule in different ways: nothing at all, 45 characters where 32 are
  // allowed, and a JSON \t escape that reads as a tab, which is not printable.
  for (const char* bad : {"", "A title far too long to fit on the level card", "Tab\\there"}) {
    Replace("levels/level_02.json", "\"_title\": \"Two Lanes\"", std::string("\"_title\": \"") + bad + "\"");
    auto errors = Validate();
    EXPECT_TRUE(Mentions(errors, "levels/level_02.json", "_title: must be 1 to 32 printable characters")) << bad;
    // Puts the shipped title back, because the next round's Replace searches for it.
    Replace("levels/level_02.json", std::string("\"_title\": \"") + bad + "\"", "\"_title\": \"Two Lanes\"");
  }
}

// A repeated or empty currency id is passed over by the currency manager: validation
// warns about both and still passes, and the game runs with the first of the repeated.
TEST_F(BrokenContent, RepeatedAndEmptyCurrencyIdsWarnAndTheGameStillRuns) {
  nlohmann::json currencies;
  std::ifstream(_root / "config/currencies.json") >> currencies;
  // The shipped list has two entries, so the added ones land at indexes 2 and 3, as the paths in
  // the warnings show.
  currencies.push_back({{"id", "Soft"}, {"defaultAmount", 77}});
  currencies.push_back({{"id", ""}, {"defaultAmount", 5}});
  std::ofstream(_root / "config/currencies.json") << currencies.dump();

  auto report = ContentValidator::Validate({_root.string()}, _root.string());
  EXPECT_TRUE(report.Errors.empty()) << report.Errors.front();
  ASSERT_EQ(report.Warnings.size(), 2u);
  EXPECT_TRUE(Mentions(report.Warnings, "config/currencies.json: /2/id", "duplicate currency id 'Soft'"));
  EXPECT_TRUE(Mentions(report.Warnings, "config/currencies.json: /3/id", "empty currency id"));

  // A capture of its own from here on, so the messages looked for below come from starting the
  // game and not from the validation above.
  engine::LogCapture log;
  GameWorldOptions options;
  options.contentDir = _root.string();
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  GameWorld world(std::move(options));
  ASSERT_TRUE(world.Ok()) << world.Errors().front();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[CurrencyManager] Multiply instances of 'Soft'. Just pass this one"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "[CurrencyManager] Currency type is defined as Empty It's not allowed. Are you forget change it?"));
  // Both added entries were passed over, which leaves the two shipped currencies.
  ASSERT_EQ(world.Currencies()->GetAvailableCurrencies().size(), 2u);
  EXPECT_EQ(world.Currencies()->GetCurrency("Soft")->Amount(), 0) << "the first Soft, not the later 77";
  for (int i = 0; i < 120 && !world.Levels().CurrentLevel(); ++i) world.Step(1.f / 60);
  EXPECT_TRUE(world.Levels().CurrentLevel()) << "the game goes on to build its level";
}
