/*
 * Drives the match controller through UI events and checks what it leaves behind: its started
 * flag, four stored counters, the analytics events and the catalogue's position. A match runs from
 * "Started" to "Win", "Lose" or "Break". The try number rises at the start, while the level
 * numbers and the stage move only on a win. Counters a test wants to begin with are stored before
 * the scene is built, and a level is loaded and stepped before its match starts. Subscribers to
 * the controller's events look at the state in the middle of a transition, which pins down the
 * order of the steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FighterGroupsSystem.h"
#include "engine/Log.h"
#include "match/MatchFixture.h"

using namespace matchtest;
using Quarnel::SkinSystem::SkinType;

namespace {

// Short names for the stored keys. Try, absolute and local numbers start at 1, the stage at 0.
constexpr const char* TRY = GameplayController::ABSOLUTE_TRY_NUM_PREFS;
constexpr const char* ABSOLUTE = GameplayController::ABSOLUTE_LEVEL_NUM_PREFS;
constexpr const char* LOCAL = GameplayController::LOCAL_LEVEL_NUM_PREFS;
constexpr const char* STAGE = GameplayController::CURRENT_STAGE_PREFS;

class GameplayControllerTest : public ::testing::Test {
 protected:
  // The persisted counters as a player would see them: try, absolute, local, stage.
  std::vector<int> Counters() const {
    const auto& p = match.prefs;
    // A key not yet written reads as its default, so an untouched store gives 1, 1, 1, 0.
    return {p.GetInt(TRY, 1), p.GetInt(ABSOLUTE, 1), p.GetInt(LOCAL, 1), p.GetInt(STAGE, 0)};
  }
  // Takes the numbers in the order in which Counters returns them.
  void StoreCounters(int tryNum, int absolute, int local, int stage) {
    match.prefs.SetInt(TRY, tryNum);
    match.prefs.SetInt(ABSOLUTE, absolute);
    match.prefs.SetInt(LOCAL, local);
    match.prefs.SetInt(STAGE, stage);
  }
  // Builds the scene, loads a level of `stages` stages and starts a match on it.
  void StartOn(int stages) {
    // Anything the controller reads from the store has to be there before this line.
    match.Build();
    match.Load(MultiStageLevel(stages));
    match.Step();
    match.StartMatch();
  }

  MatchScene match;
};

}  // namespace

TEST_F(GameplayControllerTest, FirstLaunchStartsAtTryOneLevelOneStageZero) {
  StartOn(3);
  ASSERT_TRUE(match.controller->IsGameStarted());
  auto starts = match.analytics.Named("level_start");
  ASSERT_EQ(starts.size(), 1u);
  const SentEvent& start = *starts.front();
  EXPECT_EQ(start.Keys(), (std::vector<std::string>{"level_count", "level_number", "level_name", "level_loop",
                                                    "location_number", "skin_building", "skin_fighter",
                                                    "skin_color"}));
  EXPECT_EQ(start.Int("level_count"), 1);
  EXPECT_EQ(start.Int("level_number"), 1);
  // The level's name followed by the index of the stage played, here stage 0.
  EXPECT_EQ(start.Text("level_name"), "Level_0");
  EXPECT_EQ(start.Int("level_loop"), 1);
  EXPECT_EQ(start.Int("location_number"), 1);
  EXPECT_EQ(match.controller->AbsoluteLevelNum(), 1);
  EXPECT_EQ(match.controller->CurrentStage(), 0);
  // The event above still reported try 1; the stored number is already the one for the next match.
  EXPECT_EQ(Counters(), (std::vector<int>{2, 1, 1, 0})) << "the try number moves on once the match has started";
}

TEST_F(GameplayControllerTest, StartReportsTheSkinsInUseAndNoneForAMissingKind) {
  match.skins.ids = {{SkinType::Building, "castle"}, {SkinType::Color, "blue"}};
  StartOn(1);
  // Using at makes the test fail with an exception when the event was not sent, where an index
  // would read past the end.
  const SentEvent& start = *match.analytics.Named("level_start").at(0);
  EXPECT_EQ(start.Text("skin_building"), "castle");
  // The key is still sent, with an empty value, so the set of keys does not depend on which skins
  // are in use.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*start.Get("skin_fighter")));
  EXPECT_EQ(start.Text("skin_color"), "blue");
}

TEST_F(GameplayControllerTest, MatchStartsOnlyAfterTheStartDelay) {
  match.Build(false, 1.5f);
  match.Load(MultiStageLevel(1));
  match.Step();
  // Sent directly so that the test itself decides how many frames of 0.5 s pass before the match
  // starts.
  match.channel.Send("Started");
  match.Step(2);  // 1.0 s of the 1.5 s
  EXPECT_FALSE(match.controller->IsGameStarted());
  EXPECT_TRUE(match.analytics.sent.empty());
  // The third frame brings the time to exactly 1.5 s, and reaching the delay is enough.
  match.Step();
  EXPECT_TRUE(match.controller->IsGameStarted());
}

TEST_F(GameplayControllerTest, StartRunsItsStepsInOrder) {
  match.Build();
  LevelInfo& level = match.Load(MultiStageLevel(2));
  match.Step();
  // Belongs to stage 1 while stage 0 is played, so it should be inactive by the time the start is
  // announced.
  Building& otherStage = *level.Stages()[1]->Buildings().front();
  std::vector<std::string> order;
  auto pre = match.controller->GamePreStarted.Subscribe([&] {
    order.push_back(fmt::format("pre started={0} events={1}", match.controller->IsGameStarted(),
                                match.analytics.journal.size()));
  });
  auto started = match.controller->GameStarted.Subscribe([&] {
    order.push_back(fmt::format("started started={0} retired={1} journal={2} try={3}",
                                match.controller->IsGameStarted(), otherStage.IsInactive(),
                                fmt::join(match.analytics.journal, ","), match.prefs.GetInt(TRY, 1)));
  });
  match.StartMatch();
  // Before the start nothing has been sent and the flag is down. When GameStarted goes out, the
  // other stage is retired and the start event is sent and flushed, but the try number still reads
  // 1: it moves after the subscribers have run.
  EXPECT_EQ(order, (std::vector<std::string>{"pre started=false events=0",
                                             "started started=true retired=true journal=level_start,flush try=1"}));
}

TEST_F(GameplayControllerTest, StartClearsTheFighterGroups) {
  match.Build();
  match.Load(MultiStageLevel(1));
  match.Step();
  // Made before the match starts, as a leftover the start has to remove. No frame is stepped after
  // the event, so the clearing belongs to the start itself.
  FighterGroupsSystem::Of(match.scene).CreateNewGroup({}, 1, PlayerType::Second, nullptr, nullptr);
  ASSERT_EQ(FighterGroupsSystem::Of(match.scene).GetActiveGroups().size(), 1u);
  match.channel.Send("Started");
  EXPECT_TRUE(FighterGroupsSystem::Of(match.scene).GetActiveGroups().empty());
}

TEST_F(GameplayControllerTest, WinOnAnEarlierStageAdvancesOnlyTheStageAndTheLevelNumbers) {
  // Three different numbers, so a mixed-up counter shows. The start makes the try 6; the win then
  // takes absolute from 4 to 5, local from 3 to 4 and the stage from 0 to 1.
  StoreCounters(5, 4, 3, 0);
  StartOn(3);
  std::vector<int> seenByStopped;
  auto stopped = match.controller->GameStopped.Subscribe([&](StopType type) {
    EXPECT_EQ(type, StopType::Win);
    EXPECT_FALSE(match.controller->IsGameStarted());
    // Copied inside the handler, because the counters have moved on by the time Send returns.
    seenByStopped = Counters();
  });
  match.channel.Send("Win");
  EXPECT_EQ(seenByStopped, (std::vector<int>{6, 4, 3, 0})) << "subscribers still see the old counters";
  EXPECT_EQ(Counters(), (std::vector<int>{6, 5, 4, 1}));
  EXPECT_EQ(match.controller->AbsoluteLevelNum(), 5);
  EXPECT_EQ(match.catalogue.levelNum, 0) << "the catalogue waits for the last stage";
  EXPECT_EQ(match.catalogue.loadLastCalls, 0) << "the next stage is built on \"ToMenu\"";
  EXPECT_EQ(match.rateUs.constraints["game_ended"], 1);
  EXPECT_EQ(match.analytics.journal.back(), "flush");
}

TEST_F(GameplayControllerTest, WinOnTheLastStageResetsTheStageAndAdvancesTheLevel) {
  // Stage 2 is the last of three, so the stage goes back to 0 and the catalogue moves from level 0
  // to 1, while absolute and local still rise by one.
  StoreCounters(5, 4, 3, 2);
  StartOn(3);
  match.channel.Send("Win");
  EXPECT_EQ(Counters(), (std::vector<int>{6, 5, 4, 0}));
  EXPECT_EQ(match.catalogue.levelNum, 1);
  EXPECT_EQ(match.catalogue.rawLevelNum, 1);
}

TEST_F(GameplayControllerTest, WinThatWrapsTheCatalogueRestartsTheLocalLevelNumber) {
  StoreCounters(9, 9, 8, 0);
  // Moving on from the last level returns the catalogue to 0. That restarts local at 1 instead of
  // 9, while absolute goes on from 9 to 10.
  match.catalogue.rawLevelNum = 2;  // the last of three
  match.catalogue.levelNum = 2;
  StartOn(1);
  match.channel.Send("Win");
  EXPECT_EQ(match.catalogue.rawLevelNum, 0);
  EXPECT_EQ(Counters(), (std::vector<int>{10, 10, 1, 0}));
}

TEST_F(GameplayControllerTest, LoseChangesNoCounter) {
  StoreCounters(5, 4, 3, 1);
  StartOn(3);
  std::vector<StopType> stops;
  auto stopped = match.controller->GameStopped.Subscribe([&](StopType type) { stops.push_back(type); });
  match.channel.Send("Lose");
  EXPECT_EQ(stops, (std::vector<StopType>{StopType::Lose}));
  EXPECT_FALSE(match.controller->IsGameStarted());
  // Only the try differs from the stored values, and that was the start's doing, not the loss's.
  EXPECT_EQ(Counters(), (std::vector<int>{6, 4, 3, 1}));
  EXPECT_EQ(match.catalogue.levelNum, 0);
  EXPECT_EQ(match.catalogue.loadLastCalls, 0);
  EXPECT_EQ(match.rateUs.constraints["game_ended"], 1);
  EXPECT_EQ(match.analytics.journal.back(), "flush");
}

TEST_F(GameplayControllerTest, BreakReportsTheLeaveThenReloadsTheSameStage) {
  StoreCounters(5, 4, 3, 1);
  StartOn(3);
  std::vector<std::string> order;
  auto stopped = match.controller->GameStopped.Subscribe([&](StopType type) {
    // The counts are taken inside the handler: the finish event is already sent when the stop is
    // announced, and the reload has not yet been asked for.
    order.push_back(fmt::format("stopped {0} finishes={1} reloads={2}", static_cast<int>(type),
                                match.analytics.Named("level_finish").size(), match.catalogue.loadLastCalls));
  });
  match.channel.Send("Break");
  EXPECT_EQ(order, (std::vector<std::string>{"stopped 2 finishes=1 reloads=0"}));
  EXPECT_EQ(match.catalogue.loadLastCalls, 1);
  EXPECT_EQ(Counters(), (std::vector<int>{6, 4, 3, 1}));
  const SentEvent& finish = *match.analytics.Named("level_finish").at(0);
  EXPECT_EQ(finish.Text("result"), "leave");
  EXPECT_EQ(finish.Int("reward_soft"), 0);
  EXPECT_TRUE(match.rateUs.constraints.empty()) << "a break is no ended game for the rating prompt";
  EXPECT_EQ(match.analytics.journal.back(), "flush");
}

TEST_F(GameplayControllerTest, DurationIsRoundedWithHalvesToEven) {
  struct Case {
    float seconds;
    int recorded;
  };
  // The halves are exact in binary, so they really test the tie: 2.5 goes down to 2, while 3.5 and
  // 1.5 go up to 4 and 2. Rounding halves up would give 3 for the first.
  for (Case c : {Case{3.6f, 4}, Case{2.5f, 2}, Case{3.5f, 4}, Case{0.4f, 0}, Case{1.5f, 2}}) {
    // A new scene for each case, so the first finish event found is this case's own. The fixture's
    // match is not used.
    MatchScene scene;
    scene.Build();
    scene.Load(MultiStageLevel(1));
    scene.Step();
    scene.StartMatch();
    // Moves the clock without running a frame, since a Step would add its own length to the
    // duration.
    scene.scene.mutableTime().time += c.seconds;
    scene.channel.Send("Break");
    EXPECT_EQ(scene.analytics.Named("level_finish").at(0)->Int("time"), c.recorded) << c.seconds << " s";
  }
}

TEST_F(GameplayControllerTest, FinishReportsTheMatchPlayedAndTheLevelThatFollows) {
  // Stage 1 is the last of two, so the win also moves the catalogue on.
  StoreCounters(7, 4, 3, 1);
  match.Build();
  LevelInfo& level = match.Load(MultiStageLevel(2, "Desert"));
  match.Step();
  level.Stages()[1]->Buildings()[0]->GetPopulation()->SetCurrentPopulation(12);
  match.StartMatch();
  match.Step();  // a running frame, so the balance has counted the stage
  match.channel.Send("Win");
  // The win alone sends no finish event: the first one found below carries this call's reward of
  // 25.
  match.controller->SendAnalytic(25);
  const SentEvent& finish = *match.analytics.Named("level_finish").at(0);
  EXPECT_EQ(finish.Keys(), (std::vector<std::string>{"result", "time", "level_count", "level_number", "level_name",
                                                     "level_loop", "reward_soft", "zones", "units",
                                                     "location_number", "skin_building", "skin_fighter",
                                                     "skin_color"}));
  EXPECT_EQ(finish.Text("result"), "win");
  // The stored try is already 8 here, so the event keeps the number the match began with.
  EXPECT_EQ(finish.Int("level_count"), 7) << "the try just played";
  // The local number before the win raised it to 4; the stored absolute number was 4 as well, so
  // it is not that one.
  EXPECT_EQ(finish.Int("level_number"), 3);
  EXPECT_EQ(finish.Text("level_name"), "Desert_1");
  EXPECT_EQ(finish.Int("location_number"), 2) << "read after the catalogue moved on";
  EXPECT_EQ(finish.Int("reward_soft"), 25);
  // Zones and units cover the played stage alone: its one human building, with the population of
  // 12 set above.
  EXPECT_EQ(finish.Int("zones"), 1);
  EXPECT_EQ(finish.Int("units"), 12);
}

TEST_F(GameplayControllerTest, ToMenuAndSkinChangedReloadTheSavedLevel) {
  match.Build();
  // Works with no level loaded, since the request goes to the catalogue alone.
  match.channel.Send("ToMenu");
  match.channel.Send("SkinChanged");
  EXPECT_EQ(match.catalogue.loadLastCalls, 2);
}

TEST_F(GameplayControllerTest, FirstFrameRegistersTheSixHandlersAndTheBannerWaitsForTheFirstLevel) {
  match.Build();
  for (const char* name : {"Started", "Win", "Lose", "Break", "ToMenu", "SkinChanged"})
    EXPECT_EQ(match.dispatcher->HandlerCount(name), 1u) << name;
  // Several frames pass on both sides of the load: none of the early ones shows a banner, and the
  // later ones show it once, not once per frame.
  match.Step(3);
  EXPECT_TRUE(match.advertisement.banners.empty());
  match.Load(MultiStageLevel(1));
  match.Step(3);
  EXPECT_EQ(match.advertisement.banners, (std::vector<std::string>{"game_launch"}));
}

TEST_F(GameplayControllerTest, TutorialSceneCountsAsStartedBeforeAndAfterAMatch) {
  match.Build(true);
  match.Load(MultiStageLevel(1));
  EXPECT_TRUE(match.controller->IsGameStarted());
  // A match started and lost makes no difference: the flag is true before, during and after it.
  match.StartMatch();
  match.channel.Send("Lose");
  EXPECT_TRUE(match.controller->IsGameStarted());
  EXPECT_TRUE(match.controller->IsTutorial());
}

TEST_F(GameplayControllerTest, AbsoluteLevelNumberIsReadFromTheStoreAndWrittenBack) {
  match.prefs.SetInt(ABSOLUTE, 12);
  match.Build();
  EXPECT_EQ(match.controller->AbsoluteLevelNum(), 12);
  match.controller->SetAbsoluteLevelNum(13);
  EXPECT_EQ(match.prefs.GetInt(ABSOLUTE), 13);
  // Read through the interface as well, so its users see a number that has just been written.
  const ILevelProgress& progress = *match.controller;
  EXPECT_EQ(progress.AbsoluteLevelNum(), 13);
}

TEST_F(GameplayControllerTest, MatchStateServiceFollowsTheController) {
  match.Build();
  match.Load(MultiStageLevel(1));
  auto state = match.container.Resolve<IMatchState>();
  ASSERT_TRUE(state);
  EXPECT_FALSE(state->IsGameStarted());
  // The service resolved before the start reports the new state, so it reads the controller on
  // each call and is no snapshot.
  match.StartMatch();
  EXPECT_TRUE(state->IsGameStarted());
}

TEST_F(GameplayControllerTest, WithoutItsServicesTheControllerWarnsAndStillRunsAMatch) {
  engine::LogCapture logs;
  engine::Scene scene;
  // Holds just the channel and, further down, the dispatcher: enough to receive UI events, with no
  // level loader, catalogue, analytics or store.
  engine::Container bare;
  engine::UIEventChannel channel;
  bare.Bind(channel);
  auto services = std::make_unique<engine::GameObject>("Services");
  auto& dispatcher = services->AddComponent<EventUIDispatcher>();
  auto& controller = services->AddComponent<GameplayController>();
  // Set before Adopt, and with no delay the match can start without a wait.
  controller.SetStartDelay(0);
  // Bound before Adopt, so the controller can find it when the container is handed over.
  bare.Bind(dispatcher);
  scene.Adopt(std::move(services), nullptr, &bare);
  scene.Step(0.5f);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "[GameplayController] No ILevelLoader in the container"));
  channel.Send("Started");
  scene.Step(0.5f);
  EXPECT_TRUE(controller.IsGameStarted());
  // A missing level is logged as an error but does not stop the start, so the flag is true all the
  // same.
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[GameplayController] No level to start"));
  channel.Send("Win");
  EXPECT_FALSE(controller.IsGameStarted());
}
