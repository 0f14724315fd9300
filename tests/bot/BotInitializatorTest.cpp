/*
 * Checks how BotInitializator picks a preset for its bots when a match starts and how it moves the
 * stored ladder state when the match ends. Build() puts the service and its recording bots into
 * the scene and runs one frame; tests then set the stage and the stored state and fire the
 * controller's events, often through Play(). The bots write into one shared journal, so the order
 * of calls across bots can be compared as a single list. The ladder state lives in the
 * preferences, and Store() and Stored() go around the service to set and read it. Bot() and
 * service() work only while a built service exists.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bot/BotInitializator.h"
#include "bot/BotPresetV3.h"
#include "bot/BotV3.h"
#include "engine/Log.h"
#include "match/MatchFixture.h"

namespace {

using Quarnel::Bot::V3::BasePreset;
using Quarnel::Bot::V3::BaseBot;
using Quarnel::Bot::V3::BotPresetV3;
using Quarnel::Bot::V3::BotV3;
using Journal = std::vector<std::string>;

// Notes every call the difficulty service makes, in one journal shared by all bots.
class RecordingBot : public engine::ComponentT<RecordingBot, BaseBot> {
 public:
  RecordingBot(PlayerType owner, std::shared_ptr<Journal> journal) : _owner(owner), _journal(std::move(journal)) {}

  std::string PresetName() const override { return _preset.empty() ? "Unknown" : _preset; }
  void SetPreset(const BasePreset& preset) override {
    _preset = preset.Name();
    Note("SetPreset " + _preset);
  }
  void Initialize() override { Note("Initialize"); }
  void SetBuildings(Buildings buildings) override {
    buildings_ = std::move(buildings);
    // The size comes from the member because the parameter has just been moved from and its
    // contents can no longer be relied on.
    Note("SetBuildings " + std::to_string(buildings_.size()));
  }
  void Stop() override { Note("Stop"); }
  PlayerType Owner() const override { return _owner; }

  // Public so that tests can compare the buildings themselves with those of the loaded level; the
  // journal holds just their number.
  Buildings buildings_;

 private:
  // Each entry is the owner's name, a space and the call, as in "Second SetBuildings 4", so
  // entries of different bots stay apart in the shared list.
  void Note(const std::string& call) { _journal->push_back(std::string(PlayerTypeName(_owner)) + " " + call); }
  PlayerType _owner;
  std::string _preset;
  std::shared_ptr<Journal> _journal;
};

using PresetPtr = BotInitializator::PresetPtr;

// Sets nothing but the name, since that is what the bots record and what the tests compare.
PresetPtr Preset(const std::string& name) {
  auto preset = std::make_shared<BotPresetV3>();
  preset->SetName(name);
  return preset;
}

// The default thresholds are 2, so a stored count of 1 is one result away from a level change. The
// ladder cases rely on that.
BotInitializator::Presets Level(std::vector<BotInitializator::PresetWeight> presets, int wins = 2, int loses = 2) {
  return {wins, loses, std::move(presets)};
}

// The stored difficulty state.
struct LadderState {
  int level = 0;
  // Matches ended since the counters were last reset, easier fights included. Its value before a
  // match decides whether that match is an easier one.
  int fights = 0;
  // Counts toward the threshold of the current level; a win in an easier fight is left out.
  int wins = 0;
  int loses = 0;
  bool operator==(const LadderState&) const = default;
};

// Lets a failed comparison print the four numbers by name. It has to stay in the namespace of
// LadderState to be found by argument-dependent lookup; otherwise the test library falls back to
// dumping raw bytes.
std::ostream& operator<<(std::ostream& out, const LadderState& s) {
  return out << "{level " << s.level << ", fights " << s.fights << ", wins " << s.wins << ", loses " << s.loses
             << "}";
}

class BotInitializatorTest : public ::testing::Test {
 protected:
  BotInitializatorTest() {
    // A fixed seed makes the weighted preset draws repeat from run to run.
    match.scene.random().InitState(1);
    match.Build();
  }

  // The service with two bots below it (and one on an inactive child, which is no part
  // of it), four ladder levels "L0".."L3", the start bot and the debug preset.
  BotInitializator& Build() {
    // The whole tree is assembled outside the scene, with "Off" already inactive, so the service
    // meets the finished hierarchy when its first frame runs.
    auto root = std::make_unique<engine::GameObject>("Bots");
    BotInitializator& service = root->AddComponent<BotInitializator>();
    service.SetPresets({Level({{Preset("L0"), 1}}), Level({{Preset("L1"), 1}}), Level({{Preset("L2"), 1}}),
                        Level({{Preset("L3"), 1}})});
    service.SetStartBot(Preset("start"));
    service.SetDebugPreset(Preset("debug"));
    root->CreateChild("Second").AddComponent<RecordingBot>(PlayerType::Second, journal);
    auto& nested = root->CreateChild("Group").CreateChild("Third");
    nested.AddComponent<RecordingBot>(PlayerType::Third, journal);
    auto& off = root->CreateChild("Off");
    off.AddComponent<RecordingBot>(PlayerType::Fourth, journal);
    off.SetActive(false);
    // Moving the pointer hands over ownership without moving the object, so the reference returned
    // below still refers to the service.
    match.scene.Adopt(std::move(root), nullptr, &match.container);
    match.Step();
    return service;
  }

  // Overwrites all four keys, so nothing from an earlier match leaks into the next case.
  void Store(LadderState s) {
    match.prefs.SetInt("bot_level", s.level);
    match.prefs.SetInt("fights_passed", s.fights);
    match.prefs.SetInt("wins", s.wins);
    match.prefs.SetInt("loses", s.loses);
  }
  LadderState Stored() const {
    return {match.prefs.GetInt("bot_level"), match.prefs.GetInt("fights_passed"), match.prefs.GetInt("wins"),
            match.prefs.GetInt("loses")};
  }

  // One match through the controller's events; the preset the bots were given.
  std::string Play(StopType result) {
    journal->clear();
    match.controller->GameStarted.Invoke();
    // Read between the two events: the start has just assigned the preset, and the journal was
    // cleared, so it holds the calls of this match alone.
    std::string preset = Bot(0).PresetName();
    match.controller->GameStopped.Invoke(result);
    return preset;
  }

  // The cast is unchecked and holds because Build() adds nothing but RecordingBot. A test that
  // adds real bots must not use it. An index past the active bots throws.
  RecordingBot& Bot(size_t i) { return static_cast<RecordingBot&>(*service().Bots().at(i)); }
  BotInitializator& service() { return *match.scene.FindObjectOfType<BotInitializator>(); }

  // Each bot holds a share of it, and the fixture keeps its own, so the journal can still be read
  // after the bots are destroyed.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  matchtest::MatchScene match;
};

TEST_F(BotInitializatorTest, OwnsTheActiveBotsBelowItInHierarchyOrder) {
  BotInitializator& s = Build();
  ASSERT_EQ(s.Bots().size(), 2u);
  EXPECT_EQ(s.CurrentBot()->Owner(), PlayerType::Second);
  EXPECT_EQ(s.Bots()[1]->Owner(), PlayerType::Third);
  EXPECT_EQ(s.BotLevels(), 4);
}

TEST_F(BotInitializatorTest, AMatchStartGivesEveryBotThePresetThenStartsThemAll) {
  Build();
  // Stage 0 would bring the start bot instead of the ladder preset. The list below also fixes that
  // no bot is initialized before every bot has its preset.
  match.controller->SetCurrentStage(1);
  match.controller->GameStarted.Invoke();
  EXPECT_EQ(*journal, (Journal{"Second SetPreset L0", "Third SetPreset L0", "Second Initialize",
                               "Third Initialize"}));
  journal->clear();
  match.controller->GameStopped.Invoke(StopType::Lose);
  EXPECT_EQ(*journal, (Journal{"Second Stop", "Third Stop"}));
}

TEST_F(BotInitializatorTest, TheLadderMovesWithTheResults) {
  struct Case {
    const char* name;
    LadderState before;
    StopType result;
    const char* preset;
    LadderState after;
  };
  // The fight count before the match selects the easier ones: 1 and 4 both leave 1 when divided by
  // 3, so at level 2 they play L1, while 0 and 2 play L2. A level change needs the new count to
  // reach 2: wins 1 plus a win climbs and clears all counters. In an easier fight the loss count
  // stays at 1, so {2, 1, 0, 1} does not fall. At level 0 there is nothing easier, so a win with
  // fight count 1 counts in full.
  const Case cases[] = {
      {"fresh install", {0, 0, 0, 0}, StopType::Win, "L0", {0, 1, 1, 0}},
      {"no easier fights at level 0", {0, 1, 1, 0}, StopType::Win, "L0", {1, 0, 0, 0}},
      {"enough wins climb", {1, 0, 1, 0}, StopType::Win, "L1", {2, 0, 0, 0}},
      {"second match after a change is easier, counts as a fight only", {2, 1, 0, 0}, StopType::Win, "L1",
       {2, 2, 0, 0}},
      {"an easier fight lost counts as a fight only", {2, 1, 0, 1}, StopType::Lose, "L1", {2, 2, 0, 1}},
      {"every third match after it is easier again", {2, 4, 1, 0}, StopType::Win, "L1", {2, 5, 1, 0}},
      {"other matches are at the level", {2, 2, 1, 0}, StopType::Win, "L2", {3, 0, 0, 0}},
      {"the top level resets but stays", {3, 0, 1, 0}, StopType::Win, "L3", {3, 0, 0, 0}},
      {"enough losses fall", {2, 0, 0, 1}, StopType::Lose, "L2", {1, 0, 0, 0}},
      {"level 0 resets but stays", {0, 0, 0, 1}, StopType::Lose, "L0", {0, 0, 0, 0}},
      {"leaving counts as a loss", {1, 0, 0, 0}, StopType::Break, "L1", {1, 1, 0, 1}},
      {"a stored level past the top plays the top and is not rewritten", {9, 0, 0, 0}, StopType::Win, "L3",
       {9, 1, 1, 0}},
      {"a negative stored level plays level 0", {-2, 0, 0, 0}, StopType::Lose, "L0", {-2, 1, 0, 1}},
  };
  Build();
  match.controller->SetCurrentStage(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(c.before);
    EXPECT_EQ(Play(c.result), c.preset);
    EXPECT_EQ(Stored(), c.after);
  }
}

TEST_F(BotInitializatorTest, TheFirstStageOfEveryLevelIsPlayedAgainstTheStartBotAndCounted) {
  Build();
  match.controller->SetCurrentStage(0);
  for (int level : {0, 2, 3}) {
    SCOPED_TRACE(level);
    // A fight count of 1 would make this an easier fight at levels 2 and 3, giving L1 and L2, so
    // the start bot has to override that choice too.
    Store({level, 1, 0, 0});
    EXPECT_EQ(Play(StopType::Lose), "start");
  }
  // One win short of the threshold: the win against the start bot lifts level 1 to 2 and clears
  // the counters.
  Store({1, 0, 1, 0});
  EXPECT_EQ(Play(StopType::Win), "start");
  EXPECT_EQ(Stored(), (LadderState{2, 0, 0, 0}));
}

TEST_F(BotInitializatorTest, DebugModeForcesTheDebugPresetEverywhere) {
  BotInitializator& s = Build();
  s.SetIsDebugEnabled(true);
  match.controller->SetCurrentStage(0);
  EXPECT_EQ(Play(StopType::Win), "debug");
  match.controller->SetCurrentStage(1);
  // Without debug mode this state plays L1, the easier fight of level 2.
  Store({2, 1, 0, 0});
  EXPECT_EQ(Play(StopType::Win), "debug");
  s.SetDebugPreset(Preset("other"));
  EXPECT_EQ(Play(StopType::Win), "other");
}

TEST_F(BotInitializatorTest, PresetsOfALevelAreDrawnByWeight) {
  BotInitializator& s = Build();
  match.controller->SetCurrentStage(1);
  auto drawn = [&](std::vector<BotInitializator::PresetWeight> entries) {
    // Thresholds of 1000 keep the wins from causing a level change, and the state is cleared
    // before each of the 40 matches, so the weights alone decide the preset.
    s.SetPresets({Level(std::move(entries), 1000, 1000)});
    std::map<std::string, int> counts;
    for (int i = 0; i < 40; ++i) {
      Store({});
      ++counts[Play(StopType::Win)];
    }
    return counts;
  };
  // When the weights add up to 0 the first entry is taken. As soon as another entry has weight,
  // one with 0 is not drawn.
  EXPECT_EQ(drawn({{Preset("a"), 0}, {Preset("b"), 0}}), (std::map<std::string, int>{{"a", 40}}));
  EXPECT_EQ(drawn({{Preset("a"), 0}, {Preset("b"), 1}}), (std::map<std::string, int>{{"b", 40}}));
  // About 20 of each are expected, so more than 5 is a loose bound. A preset that was not drawn at
  // all reads as 0 here and fails.
  auto even = drawn({{Preset("a"), 1}, {Preset("b"), 1}});
  EXPECT_GT(even["a"], 5);
  EXPECT_GT(even["b"], 5);
}

TEST_F(BotInitializatorTest, ARhythmOfOneMeansNoEasierFightsAndLessIsRefused) {
  BotInitializator& s = Build();
  match.controller->SetCurrentStage(1);
  s.SetLowLevelPresetEveryFights(1);
  // With the usual rhythm this state plays L1; a rhythm of 1 leaves it at L2.
  Store({2, 1, 0, 0});
  EXPECT_EQ(Play(StopType::Lose), "L2");
  engine::LogCapture log;
  // A refused value is logged and the previous rhythm of 1 stays in force.
  s.SetLowLevelPresetEveryFights(0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "at least 1"));
  EXPECT_EQ(s.LowLevelPresetEveryFights(), 1);
}

TEST_F(BotInitializatorTest, AnUnknownEndOfMatchStopsTheBotsAndCountsNothing) {
  Build();
  Store({1, 0, 1, 1});
  engine::LogCapture log;
  // A value the service does not recognize. The bots still have to stop, but with wins and loses
  // both at 1, counting it either way would change the level.
  match.controller->GameStopped.Invoke(static_cast<StopType>(7));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "type"));
  EXPECT_EQ(*journal, (Journal{"Second Stop", "Third Stop"}));
  EXPECT_EQ(Stored(), (LadderState{1, 0, 1, 1}));
}

TEST_F(BotInitializatorTest, ALevelWithoutPresetsLeavesTheBotsTheirPresetAndStartsThem) {
  BotInitializator& s = Build();
  match.controller->SetCurrentStage(1);
  // Gives the bots L0 first, so the last check can tell a kept preset from one that was not set.
  Play(StopType::Lose);
  s.SetPresets({Level({})});
  engine::LogCapture log;
  journal->clear();
  match.controller->GameStarted.Invoke();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no presets"));
  EXPECT_EQ(*journal, (Journal{"Second Initialize", "Third Initialize"}));
  EXPECT_EQ(Bot(0).PresetName(), "L0");
}

TEST_F(BotInitializatorTest, BotLevelIsClampedWhenReadAndStoredAsGiven) {
  BotInitializator& s = Build();
  // Four levels make 3 the highest index, so 7 reads back as 3 while the preferences keep 7.
  s.SetBotLevel(7);
  EXPECT_EQ(match.prefs.GetInt("bot_level"), 7);
  EXPECT_EQ(s.BotLevel(), 3);
  s.SetBotLevel(2);
  EXPECT_EQ(s.BotLevel(), 2);
}

TEST_F(BotInitializatorTest, EveryLoadedLevelHandsItsBuildingsToEveryBot) {
  Build();
  LevelInfo& level = match.Load(matchtest::OneStageLevel(1, 2));
  // The journal was not cleared, so this also shows that building the service without a level
  // hands out no buildings.
  EXPECT_EQ(*journal, (Journal{"Second SetBuildings 4", "Third SetBuildings 4"}));
  EXPECT_EQ(Bot(1).buildings_, level.Buildings());
}

TEST_F(BotInitializatorTest, ALevelLoadedBeforeItsFirstFrameStillReachesTheBots) {
  // The level is in place before the service exists, so the service has to pick it up during the
  // single frame that Build() runs.
  LevelInfo& level = match.Load(matchtest::OneStageLevel(2));
  Build();
  EXPECT_EQ(*journal, (Journal{"Second SetBuildings 4", "Third SetBuildings 4"}));
  EXPECT_EQ(Bot(0).buildings_, level.Buildings());
}

TEST_F(BotInitializatorTest, AMatchThroughTheControllersStartsStopsAndCountsALeftMatchAsLost) {
  Build();
  match.Load(matchtest::OneStageLevel(2));
  match.controller->SetCurrentStage(1);  // not a first stage: the ladder's level 0
  // Drops the SetBuildings entries written by the load, leaving the calls of the match.
  journal->clear();
  match.StartMatch();
  ASSERT_TRUE(match.controller->IsGameStarted());
  EXPECT_EQ(*journal, (Journal{"Second SetPreset L0", "Third SetPreset L0", "Second Initialize",
                               "Third Initialize"}));
  journal->clear();
  match.channel.Send("Break");
  EXPECT_EQ(*journal, (Journal{"Second Stop", "Third Stop"}));
  EXPECT_EQ(Stored(), (LadderState{0, 1, 0, 1}));
}

TEST_F(BotInitializatorTest, OnceDestroyedItHearsNothingMore) {
  BotInitializator& s = Build();
  match.scene.Destroy(s.gameObject());
  // The service and its bots are gone after this frame, so the reference must not be used below.
  // The journal is cleared afterwards to leave out anything noted during teardown.
  match.Step();
  journal->clear();
  match.controller->GameStarted.Invoke();
  match.controller->GameStopped.Invoke(StopType::Win);
  match.Load(matchtest::OneStageLevel(1));
  EXPECT_TRUE(journal->empty());
  EXPECT_EQ(Stored(), LadderState{});
}

TEST_F(BotInitializatorTest, DrivesRealBotsThroughAMatch) {
  auto root = std::make_unique<engine::GameObject>("Bots");
  BotInitializator& s = root->AddComponent<BotInitializator>();
  s.SetPresets({Level({{Preset("L0"), 1}})});
  s.SetStartBot(Preset("start"));
  root->CreateChild("Second").AddComponent<BotV3>().SetOwner(PlayerType::Second);
  root->CreateChild("Third").AddComponent<BotV3>().SetOwner(PlayerType::Third);
  match.scene.Adopt(std::move(root), nullptr, &match.container);
  match.Step();
  match.Load(matchtest::OneStageLevel(2));
  match.controller->GameStarted.Invoke();
  for (const auto& bot : s.Bots()) {
    auto& v3 = static_cast<BotV3&>(*bot);
    // The stage is not set in this test, so the match runs on the first stage and the start bot is
    // used although the ladder has a level.
    EXPECT_EQ(v3.PresetName(), "start");
    EXPECT_EQ(v3.GetBuildings().size(), 4u);
    EXPECT_TRUE(v3.IsDeciding());
  }
  match.controller->GameStopped.Invoke(StopType::Win);
  for (const auto& bot : s.Bots()) EXPECT_FALSE(static_cast<BotV3&>(*bot).IsDeciding());
}

}  // namespace
