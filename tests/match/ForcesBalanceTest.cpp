/*
 * Plays matches in a scene stepped by hand and checks how the balance of forces decides which
 * sides are still in play and when the match is won or lost. A test loads a level, hands buildings
 * to other sides or sends and kills fighters, runs a frame with Step, then compares two records:
 * the journal of appeared, disappeared and count notifications, and the UI events. Taking either
 * record empties it, so an expectation covers what has happened since the last take. A change of
 * owner or a death shows up only after a Step with a match running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Fighter.h"
#include "match/MatchFixture.h"

using namespace matchtest;
using P = PlayerType;

namespace {

class ForcesBalanceTest : public ::testing::Test {
 protected:
  // Subscribes after Build, which makes the forces, and before any Load, because a level change
  // announces its sides at once and those entries would otherwise be missed.
  void SetUp() override {
    match.Build();
    appeared = match.forces->PlayerAppeared.Subscribe(
        [this](P p) { journal.push_back("appeared " + std::string(PlayerTypeName(p))); });
    disappeared = match.forces->PlayerDisappeared.Subscribe(
        [this](P p) { journal.push_back("disappeared " + std::string(PlayerTypeName(p))); });
    counted = match.forces->PlayerCountChanged.Subscribe(
        [this](int n) { journal.push_back("count " + std::to_string(n)); });
  }

  // Loads the level, runs the buildings' first frame and starts a match; the balance
  // has not yet counted a running frame.
  LevelInfo& Play(std::unique_ptr<engine::GameObject> tree) {
    LevelInfo& level = match.Load(std::move(tree));
    match.Step();
    match.StartMatch();
    // Drops the appeared and count entries that Load produced, and the next line drops the
    // "Started" event, so tests begin with both records empty.
    journal.clear();
    match.TakeUIEvents();
    return level;
  }

  // A fighter of `owner` on the way somewhere.
  Fighter& Send(P owner) {
    auto& fighter = match.scene.CreateGameObject("Fighter").AddComponent<Fighter>();
    // One such fighter weighs 1 in its side's full amount.
    fighter.Init(owner, nullptr, 0.5f, nullptr, 1, Fighter::NORMAL_SPEED);
    return fighter;
  }

  static Building& BuildingOf(LevelInfo& level, const std::string& name) {
    for (const auto& b : level.Buildings())
      if (b->gameObject().name() == name) return *b;
    // Throws instead of returning null, so a misspelt name fails the test at once rather than
    // being dereferenced.
    throw std::runtime_error("no building " + name);
  }

  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  MatchScene match;
  std::vector<std::string> journal;
  // Members are destroyed in reverse order: the subscriptions go first, then the journal their
  // handlers write to, then the match.
  engine::Subscription appeared, disappeared, counted;
};

}  // namespace

TEST_F(ForcesBalanceTest, StageWithoutBotSpawnIsWonOnTheFirstRunningFrame) {
  // No bots and two neutral buildings: with nobody to beat, the first counted frame already
  // decides the match.
  Play(OneStageLevel(0, 2));
  std::vector<StopType> stops;
  auto stopped = match.controller->GameStopped.Subscribe([&](StopType t) { stops.push_back(t); });
  match.Step();
  EXPECT_EQ(match.TakeUIEvents(), (std::vector<std::string>{"Win"}));
  EXPECT_EQ(stops, (std::vector<StopType>{StopType::Win}));
  match.Step(3);
  EXPECT_TRUE(match.TakeUIEvents().empty()) << "nothing is watched once the match has stopped";
}

TEST_F(ForcesBalanceTest, WhenNeitherBotsNorTheHumanAreLeftWinGoesOutBeforeLose) {
  // The only building is neutral, so both the win and the loss condition hold in the same frame
  // and both events are sent, although the first of them ends the match.
  LevelBuilder builder;
  LevelBuilder::AddBuilding(builder.AddStage("Stage"), "Neutral");
  Play(builder.Take());
  match.Step();
  EXPECT_EQ(match.TakeUIEvents(), (std::vector<std::string>{"Win", "Lose"}));
}

TEST_F(ForcesBalanceTest, LevelChangeAnnouncesTheSidesAtOnceWithNeutralLast) {
  // No Step follows: the four sides are First, two bots and Neutral, and the count is announced
  // once after all of them, not once per side.
  match.Load(OneStageLevel(2, 1));
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"appeared First", "appeared Second", "appeared Third",
                                                     "appeared Neutral", "count 4"}));
  EXPECT_EQ(match.forces->PlayersCount(), 4);
}

TEST_F(ForcesBalanceTest, ValuesStayFrozenWhileNoMatchRuns) {
  LevelInfo& level = match.Load(OneStageLevel(1));
  match.Step();
  TakeJournal();
  // The bot's only building changes hands before the match. Three idle frames leave the old values
  // standing, and the first running frame then finds the difference: Second goes and the count
  // drops from 3 to 2.
  BuildingOf(level, "Bot0-building").SetStartOwner(P::First);
  match.Step(3);
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_TRUE(match.forces->IsAnyBotAlive());
  EXPECT_TRUE(match.TakeUIEvents().empty());
  match.StartMatch();
  match.Step();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"disappeared Second", "count 2"}));
  EXPECT_EQ(match.TakeUIEvents(), (std::vector<std::string>{"Started", "Win"}));
}

TEST_F(ForcesBalanceTest, BotWithoutBuildingsLivesUntilItsLastFighterIsGone) {
  LevelInfo& level = Play(OneStageLevel(2));
  Fighter& walking = Send(P::Second);
  BuildingOf(level, "Bot0-building").SetStartOwner(P::First);  // Second's only building is taken
  match.Step();
  EXPECT_TRUE(TakeJournal().empty());
  // The building is gone, so this 1 is the walking fighter alone, and it is enough to keep Second
  // in play.
  EXPECT_FLOAT_EQ(match.forces->GetPlayerFullAmount(P::Second), 1);

  walking.Die(true);
  match.Step();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"disappeared Second", "count 3"}));
  EXPECT_TRUE(match.TakeUIEvents().empty()) << "Third still plays";

  BuildingOf(level, "Bot1-building").SetStartOwner(P::First);
  match.Step();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"disappeared Third", "count 2"}));
  EXPECT_EQ(match.TakeUIEvents(), (std::vector<std::string>{"Win"}));
}

// The neutral side and the human side count among the sides in play, never among the bots.
TEST_F(ForcesBalanceTest, BotsInPlayCountsOnlyTheBotSidesStillAlive) {
  LevelInfo& level = Play(OneStageLevel(2, 2));
  match.Step();
  EXPECT_EQ(match.forces->PlayersCount(), 4);
  EXPECT_EQ(match.forces->BotsInPlay(), 2);
  // Two neutral buildings were asked for, so taking one leaves Neutral1 and the neutral side stays
  // in the count.
  BuildingOf(level, "Neutral0").SetStartOwner(P::First);
  BuildingOf(level, "Bot0-building").SetStartOwner(P::First);
  match.Step();
  EXPECT_EQ(match.forces->BotsInPlay(), 1);
  BuildingOf(level, "Player-building").SetStartOwner(P::Third);
  match.Step();
  EXPECT_EQ(match.forces->BotsInPlay(), 1) << "the human side's fall changes no bot";
  EXPECT_EQ(match.forces->PlayersCount(), 3) << "First and Neutral still hold buildings";
}

TEST_F(ForcesBalanceTest, HumanWithoutBuildingsIsLostOnlyOnceItsLastFighterIsGone) {
  LevelInfo& level = Play(OneStageLevel(1));
  Fighter& first = Send(P::First);
  Fighter& second = Send(P::First);
  BuildingOf(level, "Player-building").SetStartOwner(P::Second);
  match.Step();
  EXPECT_TRUE(match.forces->IsFirstAlive());
  // With its building taken, the human side's units are just the two fighters on the way.
  EXPECT_EQ(match.forces->FirstPlayerUnits(), 2);
  first.Die(true);
  match.Step();
  EXPECT_TRUE(match.TakeUIEvents().empty());
  second.Die(true);
  match.Step();
  EXPECT_FALSE(match.forces->IsFirstAlive());
  EXPECT_EQ(match.TakeUIEvents(), (std::vector<std::string>{"Lose"}));
}

TEST_F(ForcesBalanceTest, OnlyThePlayedStageIsCounted) {
  // Stages count from 0, so this selects the second one, and it is stored before Play loads the
  // level.
  match.prefs.SetInt(GameplayController::CURRENT_STAGE_PREFS, 1);
  LevelInfo& level = Play(MultiStageLevel(2));
  // If the first stage leaked into the sums, its 50 per building would swamp the small amounts
  // expected below.
  for (const auto& b : level.Stages()[0]->Buildings()) b->GetPopulation()->SetCurrentPopulation(50);
  BuildingOf(level, "Player1-building").GetPopulation()->SetCurrentPopulation(7);
  Send(P::First);
  match.Step();
  // 7 in the building plus 1 fighter on the way.
  EXPECT_FLOAT_EQ(match.forces->GetPlayerFullAmount(P::First), 8);
  EXPECT_EQ(match.forces->FirstPlayerUnits(), 8);
  EXPECT_EQ(match.forces->Zones(), 1);
  EXPECT_FLOAT_EQ(match.forces->GetPlayerFullAmount(P::Second), 10);
}

TEST_F(ForcesBalanceTest, DeveloperKeysWinAndLoseOnlyDuringAMatch) {
  match.Load(OneStageLevel(1));
  match.Step();
  // A pending key takes effect in the next Step, so each press is followed by exactly one.
  match.scene.input().PressKeyPending("W");
  match.Step();
  EXPECT_TRUE(match.TakeUIEvents().empty()) << "no match runs";

  match.StartMatch();
  match.TakeUIEvents();
  match.scene.input().PressKeyPending("L");
  match.Step();
  EXPECT_EQ(match.TakeUIEvents(), (std::vector<std::string>{"Lose"}));

  // The same level can be started again after a loss without being reloaded.
  match.StartMatch();
  match.TakeUIEvents();
  match.scene.input().PressKeyPending("W");
  match.Step();
  EXPECT_EQ(match.TakeUIEvents(), (std::vector<std::string>{"Win"}));
}

// Does not use the fixture, whose SetUp builds a scene that is not a tutorial.
TEST(ForcesBalanceTutorial, TutorialSceneIsNeverWonOrLostByTheWatcher) {
  MatchScene match;
  match.Build(true);
  LevelBuilder builder;
  // A lone neutral building would send both "Win" and "Lose" in an ordinary match, and the W key
  // would force a win as well.
  LevelBuilder::AddBuilding(builder.AddStage("Stage"), "Neutral");
  match.Load(builder.Take());
  match.scene.input().PressKeyPending("W");
  match.Step(3);
  EXPECT_TRUE(match.uiEvents.empty());
  EXPECT_FALSE(match.forces->IsFirstAlive()) << "the balance itself still counts in the tutorial";
}
