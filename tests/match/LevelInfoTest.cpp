/*
 * Checks how a level assigns sides, picks its stage, lays paths and starts, using levels built in
 * code. Some tests place a level themselves and call Init with a stage index, so they can see its
 * result. The others store the index in the preferences and let the match scene load the level.
 * Set-up hands out owners and finds paths, and StartGame afterwards retires the stages that are
 * not played. The captured log shows which authoring error was met.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "match/MatchFixture.h"

using namespace matchtest;
using SpawnType = SpawnPoint::SpawnType;

namespace {

class LevelInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { match.Build(); }

  // Places the level in the scene (injected and awake), not yet set up.
  LevelInfo& Place(LevelBuilder& builder) {
    // The scene takes over the builder's tree here, so a test authors its whole level before
    // calling Place. References to nodes or buildings obtained earlier stay usable, because the
    // tree is handed over and not copied.
    auto& object = match.scene.Adopt(builder.Take(), nullptr, &match.container);
    return *object.GetComponent<LevelInfo>();
  }
  // Keeps the order of the input list, so comparing the result checks both who owns the buildings
  // and how the level orders them.
  static std::vector<PlayerType> Owners(const std::vector<engine::Ref<Building>>& buildings) {
    std::vector<PlayerType> owners;
    for (const auto& b : buildings) owners.push_back(b->Owner());
    return owners;
  }
  static std::vector<bool> Retired(const std::vector<engine::Ref<Building>>& buildings) {
    std::vector<bool> retired;
    for (const auto& b : buildings) retired.push_back(b->IsInactive());
    return retired;
  }
  // An empty reference becomes "none", so a failed expectation prints a readable word instead of
  // going through a null building.
  static std::string Name(const engine::Ref<Building>& b) { return b ? b->gameObject().name() : "none"; }

  MatchScene match;
};

using P = PlayerType;

}  // namespace

TEST_F(LevelInfoTest, StageIndexIsClampedToTheStagesThereAre) {
  struct Case {
    int requested;
    int played;
  };
  // With three stages the valid indices are 0 to 2, so -3 is raised to 0 and 7 is lowered to 2.
  // Every case builds a new level, so no stage choice carries over from the previous Init.
  for (Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 2}}) {
    LevelBuilder builder;
    for (int s = 0; s < 3; ++s) LevelBuilder::AddStage(builder.Holder(), "Stage" + std::to_string(s));
    LevelInfo& level = Place(builder);
    ASSERT_TRUE(level.Init(c.requested));
    EXPECT_EQ(level.CurrentStage(), level.Stages()[static_cast<size_t>(c.played)]) << c.requested;
  }
}

TEST_F(LevelInfoTest, StagesBeforeThePlayedOneAreTakenAfterItWaitAndBothRetireAtTheStart) {
  // The index has to be stored before Load, which has no stage argument and takes it from the
  // preferences.
  match.prefs.SetInt(GameplayController::CURRENT_STAGE_PREFS, 1);
  LevelInfo& level = match.Load(MultiStageLevel(3));
  const auto& stages = level.Stages();
  ASSERT_EQ(stages.size(), 3u);
  // With stage 1 played, both buildings of stage 0 belong to First as if already won, and both of
  // stage 2 are Neutral. Only the played stage has an opponent.
  EXPECT_EQ(Owners(stages[0]->Buildings()), (std::vector<P>{P::First, P::First}));
  EXPECT_EQ(Owners(stages[1]->Buildings()), (std::vector<P>{P::First, P::Second}));
  EXPECT_EQ(Owners(stages[2]->Buildings()), (std::vector<P>{P::Neutral, P::Neutral}));
  EXPECT_EQ(level.Buildings(), stages[1]->Buildings());
  // Set-up alone retires nothing. That is left to StartGame, so all three stages are still in use
  // at this point.
  for (const auto& stage : stages) EXPECT_EQ(Retired(stage->Buildings()), (std::vector<bool>{false, false}));

  level.StartGame(1);
  EXPECT_EQ(Retired(stages[0]->Buildings()), (std::vector<bool>{true, true}));
  EXPECT_EQ(Retired(stages[1]->Buildings()), (std::vector<bool>{false, false}));
  EXPECT_EQ(Retired(stages[2]->Buildings()), (std::vector<bool>{true, true}));
}

TEST_F(LevelInfoTest, RetiredStagesAreHiddenAndThePlayedOneStays) {
  match.prefs.SetInt(GameplayController::CURRENT_STAGE_PREFS, 1);
  LevelInfo& level = match.Load(MultiStageLevel(3));
  const auto& stages = level.Stages();
  for (const auto& stage : stages) EXPECT_TRUE(stage->gameObject().activeInHierarchy()) << "the menu shows them";
  level.StartGame(1);
  EXPECT_FALSE(stages[0]->gameObject().activeInHierarchy());
  EXPECT_TRUE(stages[1]->gameObject().activeInHierarchy());
  EXPECT_FALSE(stages[2]->gameObject().activeInHierarchy());
}

TEST_F(LevelInfoTest, TheMenuCameraFollowsThePlayedStageWhenTheLevelSaysSo) {
  struct Case {
    bool follows;
    int stage;
    engine::Vec3 position;
  };
  // Stage 2 stands at y = 24 * 2 = 48, so a following camera moves from y = 1 to 49 and keeps its
  // x and z. Stage 0 adds nothing, and without following the position stays as set even for stage
  // 2. The size is 12 in all three cases.
  for (Case c : {Case{false, 2, {0, 1, -10}}, Case{true, 0, {0, 1, -10}}, Case{true, 2, {0, 49, -10}}}) {
    LevelBuilder builder;
    for (int s = 0; s < 3; ++s) {
      auto& stage = LevelBuilder::AddStage(builder.Holder(), "Stage" + std::to_string(s));
      stage.transform().SetPosition({0, 24.f * s, 0});
      LevelBuilder::AddSpawn(stage, "Player" + std::to_string(s), SpawnType::Player, {0, 24.f * s});
    }
    LevelInfo& level = Place(builder);
    level.SetCameraSettings({{0, 1, -10}, 12});
    level.SetCameraFollowsStage(c.follows);
    ASSERT_TRUE(level.Init(c.stage));
    EXPECT_EQ(level.CurrentCameraSettings().Position, c.position) << c.follows << " stage " << c.stage;
    EXPECT_EQ(level.CurrentCameraSettings().Size, 12);
  }
}

TEST_F(LevelInfoTest, LevelOfOneStagePlaysItAndRetiresNothing) {
  LevelBuilder builder;
  auto& stage = builder.AddStage("Only");
  LevelBuilder::AddSpawn(stage, "Player", SpawnType::Player);
  LevelBuilder::AddBuilding(stage, "Free", {4, 0});
  LevelInfo& level = Place(builder);
  ASSERT_TRUE(level.Init(0));
  level.StartGame(0);
  // The building without a spawn point stays Neutral but still counts among the level's buildings,
  // after the spawned one.
  EXPECT_EQ(Owners(level.Buildings()), (std::vector<P>{P::First, P::Neutral}));
  EXPECT_EQ(Retired(level.Buildings()), (std::vector<bool>{false, false}));
}

// Bot sides start at Second and are given out in the order the spawns are found. The Player spawn
// between BotB and BotC takes First without using up a bot side, so BotC gets Fourth and not
// Fifth.
TEST_F(LevelInfoTest, BotSpawnsGoToTheBotSidesInHierarchyOrder) {
  LevelBuilder builder;
  auto& stage = builder.AddStage("Stage");
  LevelBuilder::AddSpawn(stage, "BotA", SpawnType::Bot, {1, 0});
  auto& group = stage.CreateChild("Group");  // depth first: its spawns come before BotD
  LevelBuilder::AddSpawn(group, "BotB", SpawnType::Bot, {2, 0});
  LevelBuilder::AddSpawn(group, "Player", SpawnType::Player, {3, 0});
  LevelBuilder::AddSpawn(group, "BotC", SpawnType::Bot, {4, 0});
  LevelBuilder::AddSpawn(stage, "BotD", SpawnType::Bot, {5, 0});
  LevelBuilder::AddBuilding(stage, "Free", {6, 0});
  LevelInfo& level = Place(builder);
  ASSERT_TRUE(level.Init(0));
  std::vector<std::string> given;
  for (const auto& spawn : level.CurrentStage()->Spawns())
    given.push_back(spawn->gameObject().name() + "=" + std::string(PlayerTypeName(spawn->Selected()->Owner())));
  EXPECT_EQ(given, (std::vector<std::string>{"BotA=Second", "BotB=Third", "Player=First", "BotC=Fourth",
                                             "BotD=Fifth"}));
  // The same order seen through the buildings: those of the spawn points come first, in spawn
  // order, and the free one follows.
  EXPECT_EQ(Owners(level.Buildings()), (std::vector<P>{P::Second, P::Third, P::First, P::Fourth, P::Fifth,
                                                       P::Neutral}));
  EXPECT_EQ(Name(level.GetPlayerStartBuilding()), "Player-building");
}

// The upper limit that still works: one player and seven bots use all eight sides. An eighth bot
// is refused, as the authoring error test shows.
TEST_F(LevelInfoTest, SevenBotSpawnsFillEveryBotSide) {
  LevelInfo& level = match.Load(OneStageLevel(7, 0));
  std::vector<P> owners = Owners(level.Buildings());
  EXPECT_EQ(owners, (std::vector<P>{P::First, P::Second, P::Third, P::Fourth, P::Fifth, P::Sixth, P::Seventh,
                                    P::Eighth}));
}

TEST_F(LevelInfoTest, AuthoringErrorsStopTheSetUpAndNameTheLevelAndTheSpawnPoint) {
  struct Case {
    std::string label;
    std::function<void(engine::GameObject& stage)> author;
    std::string message;
  };
  // Each case breaks one rule and expects a message naming the offending node. For the bots, i
  // runs from 0 to 7, so 'Bot7' is the eighth and the first without a side.
  std::vector<Case> cases = {
      {"two players",
       [](engine::GameObject& stage) {
         LevelBuilder::AddSpawn(stage, "Home", SpawnType::Player);
         LevelBuilder::AddSpawn(stage, "Home2", SpawnType::Player, {3, 0});
       },
       "[LevelInfo] Level 'Broken': second Player spawn point 'Home2'"},
      {"eight bots",
       [](engine::GameObject& stage) {
         for (int i = 0; i < 8; ++i)
           LevelBuilder::AddSpawn(stage, "Bot" + std::to_string(i), SpawnType::Bot, {1.f * i, 0});
       },
       "[LevelInfo] Level 'Broken': bot spawn point 'Bot7' is one more than the seven bot sides"},
      {"no building",
       [](engine::GameObject& stage) { LevelBuilder::AddEmptySpawn(stage, "Empty", SpawnType::Bot); },
       "[LevelInfo] Level 'Broken': spawn point 'Empty' has no building"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's message from satisfying the check.
    engine::LogCapture logs;
    LevelBuilder builder("Broken");
    auto& stage = builder.AddStage("Stage");
    c.author(stage);
    // This building is valid in every case and serves as a probe. Paths are found after the sides
    // are given out, so an empty way list shows that Init stopped at the error.
    auto& free = LevelBuilder::AddBuilding(stage, "Free", {20, 0});
    LevelInfo& level = Place(builder);
    EXPECT_FALSE(level.Init(0)) << c.label;
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, c.message)) << c.label;
    EXPECT_TRUE(free.GetPathHolder()->CachedWays().empty()) << c.label << ": set-up went on to the paths";
  }
}

TEST_F(LevelInfoTest, LevelWithoutHolderOrStagesIsReported) {
  engine::LogCapture logs;
  auto bare = std::make_unique<engine::GameObject>("Bare");
  // Taken before the tree moves into the scene. The move passes on the pointer and leaves the
  // object where it is, so the reference still holds afterwards.
  auto& level = *bare->AddComponent<LevelInfo>().gameObject().GetComponent<LevelInfo>();
  match.scene.Adopt(std::move(bare), nullptr, &match.container);
  EXPECT_FALSE(level.Init(0));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[LevelInfo] Level 'Bare': no \"LevelHolder\" node"));
  // Starting after a failed Init must log an error and return, since there is no current stage to
  // work with.
  level.StartGame(0);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[LevelInfo] Level 'Bare': no stage to start"));
}

TEST_F(LevelInfoTest, WithoutAPlayerSpawnThereIsNoStartBuilding) {
  engine::LogCapture logs;
  LevelInfo& level = match.Load(MultiStageLevel(0));
  EXPECT_FALSE(level.GetPlayerStartBuilding());
  LevelBuilder builder("BotsOnly");
  LevelBuilder::AddSpawn(builder.AddStage("Stage"), "Bot", SpawnType::Bot);
  LevelInfo& botsOnly = Place(builder);
  // A missing Player spawn is softer than the other authoring errors: Init still succeeds, the
  // error is logged and the start building is an empty reference.
  ASSERT_TRUE(botsOnly.Init(0));
  EXPECT_FALSE(botsOnly.GetPlayerStartBuilding());
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[LevelInfo] Level 'BotsOnly': no Player spawn point"));
}

TEST_F(LevelInfoTest, PathsLeadOnlyToTheOtherBuildingsOfThePlayedStage) {
  match.prefs.SetInt(GameplayController::CURRENT_STAGE_PREFS, 1);
  LevelInfo& level = match.Load(MultiStageLevel(2));
  auto played = level.Buildings();
  ASSERT_EQ(played.size(), 2u);
  // The played stage has two buildings, so each has exactly one way, leading to the other. A
  // second way would mean that a building of another stage, or the building itself, had been taken
  // as a target.
  for (const auto& building : played) {
    const auto& ways = building->GetPathHolder()->CachedWays();
    ASSERT_EQ(ways.size(), 1u);
    EXPECT_NE(ways[0].Target, building);
    EXPECT_EQ(ways[0].Path->size(), 4u);
  }
  EXPECT_EQ(played[0]->GetPathHolder()->CachedWays()[0].Target, played[1]);
  // Stage 0 lies before the played one, so its buildings get owners but no paths.
  for (const auto& building : level.Stages()[0]->Buildings())
    EXPECT_TRUE(building->GetPathHolder()->CachedWays().empty()) << Name(building);
}

TEST_F(LevelInfoTest, InactiveNodesAreNoPartOfTheLevel) {
  LevelBuilder builder;
  auto& stage = builder.AddStage("Stage");
  LevelBuilder::AddSpawn(stage, "Player", SpawnType::Player);
  // The nodes are switched off before the level is placed, because Init gathers only active ones.
  // A spawn, a free building and a whole stage are each hidden once, leaving one stage, one spawn
  // and one building.
  LevelBuilder::AddSpawn(stage, "HiddenBot", SpawnType::Bot).gameObject().SetActive(false);
  LevelBuilder::AddBuilding(stage, "Hidden", {3, 0}).gameObject().SetActive(false);
  LevelBuilder::AddStage(builder.Holder(), "HiddenStage").SetActive(false);
  LevelInfo& level = Place(builder);
  ASSERT_TRUE(level.Init(0));
  EXPECT_EQ(level.Stages().size(), 1u);
  EXPECT_EQ(level.CurrentStage()->Spawns().size(), 1u);
  EXPECT_EQ(Owners(level.Buildings()), (std::vector<P>{P::First}));
}

TEST_F(LevelInfoTest, UpdateStatsGivesEveryPlayedBuildingItsStartPopulationAgain) {
  LevelInfo& level = match.Load(MultiStageLevel(2));
  match.Step();
  // Every building gets 3, a value unlike the new start population, so the result shows which ones
  // UpdateStats touched.
  for (const auto& stage : level.Stages())
    for (const auto& building : stage->Buildings()) building->GetPopulation()->SetCurrentPopulation(3);
  // Changed after loading, so the 25 expected below can only come from reading the balance again.
  match.balance.startPopulation = 25;
  level.UpdateStats();
  std::vector<float> populations;
  for (const auto& stage : level.Stages())
    for (const auto& building : stage->Buildings()) populations.push_back(building->CurrentPopulation());
  // No stage was stored, so stage 0 is played. Its two buildings get 25, while the two of stage 1
  // keep their 3.
  EXPECT_EQ(populations, (std::vector<float>{25, 25, 3, 3}));
}

TEST_F(LevelInfoTest, StageRejectsAnUnknownSetUpType) {
  engine::LogCapture logs;
  LevelInfo& level = match.Load(MultiStageLevel(1));
  Stage& stage = *level.CurrentStage();
  // The casts make values outside the enum, one above and one below its range. Each call must log
  // one error and leave the stage as it was.
  stage.Init(static_cast<Stage::InitType>(7));
  stage.StartGame(static_cast<Stage::InitType>(-1));
  // The capture began before Load, so a count of exactly two also shows that loading this level
  // logged no error.
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[Stage] Argument out of range: type = 7"));
  EXPECT_FALSE(stage.Buildings().front()->IsInactive());
}
