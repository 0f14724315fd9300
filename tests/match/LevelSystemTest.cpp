/*
 * Checks how the level system steps through its catalogue, what it stores and what it announces,
 * and how the JSON level list is read. The raw index picks the level and is brought back into the
 * catalogue at its end, while the level number counts progress and may keep growing. Both are kept
 * in the preferences, which outlive the system, so creating a second system in one test acts as a
 * relaunch. The loader tests write small list files into a scratch folder and compare the settings
 * or the error text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/PrefsScratchFolder.h"
#include "extensions/PrefsExtensions.h"
#include "match/LevelSystem.h"
#include "match/LevelSystemSettingsLoader.h"

using namespace engine;
using Settings = LevelSystem::Settings;
using Repeating = LevelSystem::LevelRepeatingType;
using NumRepeating = LevelSystem::LevelNumRepeatingType;

namespace {

// Id and name are the same text, so expectations can be written as "level_" plus an index. The
// template files are never created, since these tests only follow announcements. The default of 10
// for the last levels matches the loader's own default.
Settings Catalogue(int count, Repeating repeating = Repeating::Restart, NumRepeating numbering = NumRepeating::Count,
                   int repeatLast = 10) {
  Settings settings;
  settings.LevelRepeating = repeating;
  settings.LevelNumRepeating = numbering;
  settings.RepeatLast = repeatLast;
  for (int i = 0; i < count; ++i) {
    std::string id = "level_" + std::to_string(i);
    settings.Levels.emplace_back(id, id, AssetReference("levels/" + id + ".json"));
  }
  return settings;
}

// A game scene with a preferences store and one catalogue, recording what it announces.
class LevelSystemTest : public ::testing::Test {
 protected:
  // The preferences are bound before any system exists, because a system reads its saved numbers
  // while its tree is adopted.
  LevelSystemTest() { container.Bind<Prefs>(prefs); }

  // Calling this again replaces the scene and destroys the previous system with it, so an earlier
  // returned reference must not be used afterwards. The preferences, the announced ids and the
  // change counter carry over from one call to the next.
  LevelSystem& Create(Settings settings) {
    auto tree = std::make_unique<GameObject>("LevelSystem");
    auto& system = tree->AddComponent<LevelSystem>(std::move(settings));
    // Both subscriptions are made before the scene adopts the tree, since the system raises its
    // first count change during adoption and a later subscriber would miss it.
    loaded = system.LevelLoaded.Subscribe([this](const Level& level) { announced.push_back(level.Id()); });
    changed = system.LevelNumChanged.Subscribe([this] { ++numChanges; });
    scene = std::make_unique<Scene>();
    scene->Adopt(std::move(tree), nullptr, &container);
    return system;
  }

  // Records the raw index after each step and leaves out the starting one, so entry i belongs to
  // step i + 1.
  std::vector<int> Advance(LevelSystem& system, int steps) {
    std::vector<int> indices;
    for (int i = 0; i < steps; ++i) {
      system.IncreaseLevelNum();
      indices.push_back(system.RawLevelNum());
    }
    return indices;
  }

  // Members are destroyed from the bottom up: the subscriptions go first, then the list their
  // callback writes to, then the scene, and the container and preferences last. Keep this order
  // when adding members.
  MemoryPrefs prefs;
  Container container;
  std::unique_ptr<Scene> scene;
  std::vector<std::string> announced;
  int numChanges = 0;
  Subscription loaded, changed;
};

TEST_F(LevelSystemTest, FirstLaunchStartsAtTheFirstLevel) {
  LevelSystem& system = Create(Catalogue(5));
  EXPECT_EQ(system.RawLevelNum(), 0);
  EXPECT_EQ(system.LevelNum(), 0);
  // The shown number is one higher than the count, so players start at level 1.
  EXPECT_EQ(system.LevelNumPretty(), "1");
  EXPECT_EQ(system.LoopNum(), 1);
  EXPECT_EQ(system.Current().Id(), "level_0");
  EXPECT_EQ(system.Next().Id(), "level_1");
  EXPECT_EQ(numChanges, 1) << "the loaded state is announced once";
  EXPECT_TRUE(announced.empty()) << "nothing is built until someone asks";
  EXPECT_EQ(LevelSystem::Instance(*scene).Get(), &system);
}

TEST_F(LevelSystemTest, RestartWrapsToTheFirstLevelAndCountKeepsGrowing) {
  LevelSystem& system = Create(Catalogue(50));
  auto indices = Advance(system, 52);
  // Entry 48 is the 49th step and reaches the last index, 49. The 50th step wraps to 0.
  EXPECT_EQ(indices[48], 49);
  EXPECT_EQ(indices[49], 0);
  EXPECT_EQ(indices[50], 1);
  EXPECT_EQ(system.LevelNum(), 52);
  // The count of 52 holds one full pass of 50, so this is the second loop: 52 / 50 + 1 = 2.
  EXPECT_EQ(system.LoopNum(), 2);
  EXPECT_EQ(system.LevelNumPretty(), "53");
}

// Here the count returns to 0 together with the index. The loop number therefore stays at 1 and
// does not tell a second pass from the first.
TEST_F(LevelSystemTest, RestartNumberingFoldsTheCountWhenTheCatalogueWraps) {
  LevelSystem& system = Create(Catalogue(50, Repeating::Restart, NumRepeating::Restart));
  Advance(system, 49);
  EXPECT_EQ(system.LevelNum(), 49);
  Advance(system, 1);
  EXPECT_EQ(system.RawLevelNum(), 0);
  EXPECT_EQ(system.LevelNum(), 0);
  EXPECT_EQ(system.LoopNum(), 1);
}

TEST_F(LevelSystemTest, LastCyclesInsideTheLastLevels) {
  struct Case {
    int count;
    std::vector<int> afterTheEnd;  // the indices that follow the last one, in order
  };
  // The index after the end is (next mod 10) + count - 10. With 50 levels, next = 50 gives 0 + 40
  // = 40 and the cycle has ten levels. With 47, next = 47 gives 7 + 37 = 44, and after 46 the next
  // is 47 again.
  const Case cases[] = {
      {50, {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 40}},
      // The remainder is taken of the raw next index: a cycle of three, not ten.
      {47, {44, 45, 46, 44, 45, 46}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Without this the second case would resume from the index saved by the first, and the steps
    // below would not end on the last level.
    prefs.DeleteAll();
    LevelSystem& system = Create(Catalogue(c.count, Repeating::Last));
    Advance(system, c.count - 1);
    ASSERT_EQ(system.RawLevelNum(), c.count - 1);
    EXPECT_EQ(system.Next().Id(), "level_" + std::to_string(c.afterTheEnd[0]));
    EXPECT_EQ(Advance(system, static_cast<int>(c.afterTheEnd.size())), c.afterTheEnd);
    EXPECT_EQ(system.LevelNum(), c.count - 1 + static_cast<int>(c.afterTheEnd.size()));
  }
}

TEST_F(LevelSystemTest, RepeatLastIsClampedToTheCatalogue) {
  LevelSystem& system = Create(Catalogue(4, Repeating::Last, NumRepeating::Count, 10));
  // Ten is more than the four levels there are, so it is cut to 4 and the whole catalogue cycles:
  // the step after index 3 gives (4 mod 4) + 4 - 4 = 0.
  EXPECT_EQ(Advance(system, 6), (std::vector<int>{1, 2, 3, 0, 1, 2}));
}

TEST_F(LevelSystemTest, NoLevelsToCycleStillGivesAnIndexInside) {
  LogCapture logs;
  // Settings built in code skip the loader's minimum of 1, so the system itself must cope with a
  // cycle of zero levels. It stays on the last index, 2, instead of taking a remainder by zero.
  LevelSystem& system = Create(Catalogue(3, Repeating::Last, NumRepeating::Count, 0));
  EXPECT_EQ(Advance(system, 4), (std::vector<int>{1, 2, 2, 2}));
}

TEST_F(LevelSystemTest, RandomDrawsNextAndTheAdvanceSeparately) {
  LevelSystem& system = Create(Catalogue(2, Repeating::Random));
  // A fixed seed makes the draws the same on every run, so the two counts below cannot fail by
  // chance.
  scene->random().InitState(12345);
  int differed = 0, repeated = 0;
  // Each trial first returns to index 1, the last of the two, so that the step being tested runs
  // past the end, where the draw takes place.
  for (int trial = 0; trial < 60; ++trial) {
    while (system.RawLevelNum() != 1) system.IncreaseLevelNum();
    // Next makes a draw of its own and does not reserve the result, so the advance below may land
    // on another level. Code that preloads Next can't rely on it in this mode.
    std::string predicted = system.Next().Id();
    system.IncreaseLevelNum();
    ASSERT_GE(system.RawLevelNum(), 0);
    ASSERT_LT(system.RawLevelNum(), 2);
    differed += predicted != system.Current().Id();
    repeated += system.RawLevelNum() == 1;
  }
  EXPECT_GT(differed, 0) << "the preloaded guess and the level played can differ";
  EXPECT_GT(repeated, 0) << "the same level can come twice in a row";
}

TEST_F(LevelSystemTest, ProgressIsSavedAtOnceAndRestored) {
  {
    LevelSystem& system = Create(Catalogue(10));
    Advance(system, 3);
    // The fallback of -1 can't be a real index, so it would reveal a key that was never written.
    EXPECT_EQ(prefs.GetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, -1), 3);
    EXPECT_EQ(prefs.GetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX, -1), 3);
  }
  // Creating the second system destroys the first, whose reference ended with the block above.
  // Only the preferences link the two.
  LevelSystem& restored = Create(Catalogue(10));
  EXPECT_EQ(restored.RawLevelNum(), 3);
  EXPECT_EQ(restored.LevelNum(), 3);
}

TEST_F(LevelSystemTest, SavedIndexBeyondAShortenedCatalogueFollowsTheRule) {
  struct Case {
    Repeating repeating;
    int count;
    int saved;
    int expected;
  };
  // Restart takes the remainder by the level count: 55 mod 50 = 5. A negative index wraps upwards,
  // so -3 among 10 levels becomes 7, where a plain C++ remainder would stay at -3.
  const Case cases[] = {
      {Repeating::Restart, 50, 55, 5},
      {Repeating::Last, 47, 55, 42},  // (55 mod 10) + 47 - 10
      {Repeating::Restart, 10, -3, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    prefs.SetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, c.saved);
    prefs.SetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX, 70);
    LevelSystem& system = Create(Catalogue(c.count, c.repeating));
    EXPECT_EQ(system.RawLevelNum(), c.expected);
    EXPECT_EQ(system.LevelNum(), 70) << "the count is taken as stored";
  }
}

TEST_F(LevelSystemTest, LoadNextAnnouncesBeforeItSaves) {
  LevelSystem& system = Create(Catalogue(3));
  int savedDuringAnnouncement = -1, changesBeforeAnnouncement = -1;
  // The probe looks at the preferences and the change counter from inside the announcement, the
  // one moment when the order of the steps can be seen.
  auto probe = system.LevelLoaded.Subscribe([&](const Level&) {
    savedDuringAnnouncement = prefs.GetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, -1);
    changesBeforeAnnouncement = numChanges;
  });
  system.LoadNext();
  EXPECT_EQ(announced, (std::vector<std::string>{"level_1"}));
  // One change comes from creating the system and one from the advance, so both were raised before
  // the level was announced.
  EXPECT_EQ(changesBeforeAnnouncement, 2) << "the count change goes out first";
  // The key is still missing at this point. A handler that reads the preferences during the
  // announcement gets the old progress and should ask the system instead.
  EXPECT_EQ(savedDuringAnnouncement, -1) << "saved after the announcement";
  EXPECT_EQ(prefs.GetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, -1), 1);
}

TEST_F(LevelSystemTest, LoadPrevStopsAtZeroAndStillAnnouncesAndSaves) {
  LevelSystem& system = Create(Catalogue(3));
  system.LoadPrev();
  EXPECT_EQ(system.RawLevelNum(), 0);
  EXPECT_EQ(system.LevelNum(), 0);
  EXPECT_EQ(announced, (std::vector<std::string>{"level_0"}));
  EXPECT_TRUE(prefs.HasKey(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX));
  EXPECT_TRUE(prefs.HasKey(LevelSystem::SAVED_LEVEL_NUM_PREFIX));
  EXPECT_EQ(numChanges, 1) << "stepping back raises no count change";
  // Two steps forward and one back end at 1, which shows that stepping back lowers the index and
  // the count together when they are above zero.
  system.LoadNext();
  system.LoadNext();
  system.LoadPrev();
  EXPECT_EQ(system.RawLevelNum(), 1);
  EXPECT_EQ(system.LevelNum(), 1);
}

TEST_F(LevelSystemTest, LoadByIndexFallsBackToTheFirstLevel) {
  LevelSystem& system = Create(Catalogue(3));
  system.Load(2);
  // Three levels end at index 2, so 3 is the first index outside. It gives level_0, as does -1,
  // and neither raises an error to the caller.
  system.Load(3);
  system.Load(-1);
  EXPECT_EQ(announced, (std::vector<std::string>{"level_2", "level_0", "level_0"}));
  // Unlike an announcement of the developer level, a plain Load does move the index: the three
  // calls after it all work on level 1. They bring the total to seven announcements.
  system.Load(1);
  system.LoadLast();
  system.ReloadCurrent();
  system.ReloadCurrentFromBeginStage();
  EXPECT_EQ(announced.size(), 7u);
  EXPECT_EQ(announced.back(), "level_1");
  EXPECT_EQ(system.RawLevelNum(), 1);
}

TEST_F(LevelSystemTest, DeveloperSwitchAlwaysAnnouncesTheDeveloperLevel) {
  Settings settings = Catalogue(5);
  settings.IsDebugEnabled = true;
  // The announced id is the second argument, "debug"; the first is the name. The catalogue above
  // uses one text for both, so the order matters only here.
  settings.DebugLevel = Level("Debug", "debug", AssetReference("levels/debug.json"));
  LevelSystem& system = Create(settings);
  system.Load(3);
  system.LoadLast();
  EXPECT_EQ(announced, (std::vector<std::string>{"debug", "debug"}));
  EXPECT_EQ(system.RawLevelNum(), 0) << "announcements do not move the index";
  system.LoadNext();
  EXPECT_EQ(announced.back(), "debug");
  EXPECT_EQ(system.RawLevelNum(), 1) << "the advance itself still counts";
}

TEST_F(LevelSystemTest, DeveloperLabelShowsTheAnnouncedId) {
  auto tree = std::make_unique<GameObject>("Label");
  auto& label = tree->AddComponent<TextLabel>();
  LevelSystem& system = Create(Catalogue(3));
  // The label's tree is never adopted by the scene. The local pointer owns it, so it has to stay
  // alive for as long as the system announces levels in this test.
  system.SetLevelDebugText(Ref<TextLabel>(&label));
  system.Load(2);
  EXPECT_EQ(label.text, "level_2");
}

TEST_F(LevelSystemTest, EmptyCatalogueIsReportedAndNeverDividesByZero) {
  // The capture has to exist before Create, because the empty list is reported while the system is
  // being set up.
  LogCapture logs;
  LevelSystem& system = Create(Catalogue(0));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "[LevelSystem] The level list is empty"));
  system.IncreaseLevelNum();
  EXPECT_EQ(system.RawLevelNum(), 0);
  EXPECT_EQ(system.LoopNum(), 1);
  EXPECT_EQ(system.Current().Id(), "empty");
  system.LoadLast();
  EXPECT_EQ(announced, (std::vector<std::string>{"empty"}));
}

TEST_F(LevelSystemTest, CatalogueInterfaceForwardsToTheSystem) {
  LevelSystem& system = Create(Catalogue(3));
  system.BindTo(container);
  auto catalogue = container.Resolve<ILevelCatalogue>();
  ASSERT_TRUE(catalogue);
  catalogue->IncreaseLevelNum();
  // IncreaseLevelNum moves the index without announcing anything. The single announcement checked
  // below comes from LoadLast and already names the new level.
  catalogue->LoadLast();
  EXPECT_EQ(catalogue->RawLevelNum(), 1);
  EXPECT_EQ(catalogue->LoopNum(), 1);
  EXPECT_EQ(announced, (std::vector<std::string>{"level_1"}));
  EXPECT_EQ(container.Resolve<LevelSystem>().Get(), &system);
}

// The level list file.
class LevelListTest : public ::testing::Test {
 protected:
  void Write(const std::string& key, const std::string& text) {
    auto file = scratch.Path() / key;
    // An output stream does not create missing folders, and without them the write would fail
    // silently.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // loader opens the file.
    std::ofstream(file) << text;
  }
  // The loader is built from the registry and the scratch path, and members are initialised in the
  // order they are declared, so both must stay above it.
  PrefsScratchFolder scratch;
  ComponentRegistry registry;
  AssetLoader loader{registry, scratch.Path()};
};

TEST_F(LevelListTest, ReadsModesAndTemplateReferences) {
  // The files behind the template references must exist, since the loader refuses a list that
  // points to a missing one. Their content can be an empty object.
  Write("levels/level_01.json", "{}");
  Write("levels/debug/d.json", "{}");
  Write("levels/levels.json", R"({
    "levelRepeating": "Last", "levelNumRepeating": "Restart", "repeatLast": 3,
    "debugEnabled": true, "debugLevel": {"id": "dbg", "template": {"asset": "debug/d.json"}},
    "levels": [{"id": "level_01", "name": "Level01", "template": {"asset": "level_01.json"}}, {"id": "bare"}]})");
  auto loaded = LevelSystemSettingsLoader::Load(loader);
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  const Settings& s = *loaded.Value;
  EXPECT_EQ(s.LevelRepeating, Repeating::Last);
  EXPECT_EQ(s.LevelNumRepeating, NumRepeating::Restart);
  EXPECT_EQ(s.RepeatLast, 3);
  EXPECT_TRUE(s.IsDebugEnabled);
  // Asset paths in the list are relative to the folder of the list, so "debug/d.json" becomes
  // "levels/debug/d.json".
  EXPECT_EQ(s.DebugLevel.LevelObjectReference().Key, "levels/debug/d.json");
  ASSERT_EQ(s.Levels.size(), 2u);
  EXPECT_EQ(s.Levels[0].Name(), "Level01");
  EXPECT_EQ(s.Levels[0].LevelObjectReference().Key, "levels/level_01.json");
  // An entry with just an id takes it as its name and has an invalid template reference, which is
  // accepted and not an error.
  EXPECT_EQ(s.Levels[1].Name(), "bare");
  EXPECT_FALSE(s.Levels[1].LevelObjectReference().IsValid());
}

TEST_F(LevelListTest, DefaultsAreTheCataloguesInitialValues) {
  Write("levels/levels.json", R"({"levels": [{"id": "a"}]})");
  auto loaded = LevelSystemSettingsLoader::Load(loader);
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  EXPECT_EQ(loaded.Value->LevelRepeating, Repeating::Restart);
  EXPECT_EQ(loaded.Value->LevelNumRepeating, NumRepeating::Count);
  EXPECT_EQ(loaded.Value->RepeatLast, 10);
  EXPECT_FALSE(loaded.Value->IsDebugEnabled);
}

TEST_F(LevelListTest, BadListsNameTheJsonPath) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Some cases also have an empty level list, yet the text must still name the field the case is
  // about. The number in a path such as /levels/0 is the entry's position, counted from zero.
  const Case cases[] = {
      {R"({"levelRepeating": "Loop", "levels": []})", "levels.json: /levelRepeating: unknown LevelRepeatingType \"Loop\""},
      {R"({"levels": [{"id": "a", "template": {"asset": "gone.json"}}]})", "levels.json: /levels/0/template/asset: no file"},
      {R"({"levels": [{"template": null}]})", "levels.json: /levels/0: missing field 'id'"},
      {R"({"repeatLast": "ten", "levels": []})", "levels.json: /repeatLast: expected an integer"},
      {R"({"level": []})", "levels.json: /level: unknown field"},
      {R"({"levels": []})", "levels.json: /levels: expected at least one level"},
      {R"({"repeatLast": 0, "levels": [{"id": "a"}]})", "levels.json: /repeatLast: must be at least 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case has its own folder and loader, so neither a file nor anything loaded for an
    // earlier case can affect it.
    PrefsScratchFolder folder;
    AssetLoader caseLoader(registry, folder.Path());
    std::filesystem::create_directories(folder.Path() / "levels");
    std::ofstream(folder.Path() / "levels/levels.json") << c.text;
    LogCapture logs;
    auto loaded = LevelSystemSettingsLoader::Load(caseLoader);
    ASSERT_FALSE(loaded.Ok());
    // A search and not a comparison, so the loader may put more text around the expected part.
    EXPECT_NE(loaded.Error.find(c.expected), std::string::npos) << loaded.Error;
  }
}

}  // namespace

// Stored numbers at the int limits are damage: read within bounds, so counting on
// from them never overflows.
TEST_F(LevelSystemTest, StoredNumbersAtTheIntLimitsAreHeldInBounds) {
  prefs.SetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, INT_MAX);
  prefs.SetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX, INT_MAX);
  engine::LogCapture log;
  LevelSystem& system = Create(Catalogue(10));
  // Only the range is checked, not an exact index, so the test does not depend on whether the
  // number is limited before or after it is wrapped.
  EXPECT_GE(system.RawLevelNum(), 0);
  EXPECT_LT(system.RawLevelNum(), 10);
  EXPECT_EQ(system.LevelNum(), Quarnel::Extensions::PrefsExtensions::MAX_COUNTER);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Stored saved_level_num is 2147483647"));
  Advance(system, 2);
  // The limit applies when the stored number is read and is no ceiling for counting: two steps
  // give MAX_COUNTER + 2, which is also what gets saved.
  EXPECT_EQ(system.LevelNum(), Quarnel::Extensions::PrefsExtensions::MAX_COUNTER + 2);
  EXPECT_EQ(prefs.GetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX), Quarnel::Extensions::PrefsExtensions::MAX_COUNTER + 2);
  // The lower end is treated differently: a negative count is read as 0, while a negative index
  // wraps to the end of the catalogue.
  prefs.SetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX, INT_MIN);
  EXPECT_EQ(Create(Catalogue(10)).LevelNum(), 0);
}
