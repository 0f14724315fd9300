/*
 * Checks what a building shows about its owner and growth while a match runs. The first test plays
 * a scripted scenario and reads the growth sign from the state lines before and after buildings
 * are changed. The second builds a world on the second stage of a level, sorts the owner
 * indicators into those that should pulse and those that should not, and follows them from before
 * the start until the pulse has ended. Both run without steering the bots: the pulse test switches
 * them off.
 */
#include <algorithm>

#include "GameWorldFixture.h"
#include "battle/Building.h"
#include "engine/SpriteRenderer.h"
#include "match/GameplayController.h"
#include "match/LevelInfo.h"
#include "skins/OwnerIndicator.h"
#include "skins/SkinManager.h"
#include "engine/EventUIDispatcher.h"

namespace {

TEST(BuildingVisualsFlow, TheStateLineTellsTheGrowthSignOfEveryBuilding) {
  auto run = RunScenarioText(R"({"level": "levels/level_03.json", "steps": [
    {"raise": "Started"}, {"wait": 1.0}, {"query": "state"},
    {"set": {"building": 2, "owner": "First", "population": 3}},
    {"set": {"building": 0, "population": 60}}, {"wait": 0.1}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 2u) << run.error;
  // Both helpers take the state line first, 0 before the changes and 1 after, and then the
  // building's index.
  auto sign = [&](size_t line, int i) { return run.lines[line]["buildings"][i]["growthSign"].get<std::string>(); };
  auto growing = [&](size_t line, int i) { return run.lines[line]["buildings"][i]["growing"].get<bool>(); };
  EXPECT_EQ(sign(0, 0), "plus");
  EXPECT_TRUE(growing(0, 0));
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(sign(0, i), "hidden") << "bot and neutral buildings, building " << i;
    EXPECT_FALSE(growing(0, i));
  }
  EXPECT_EQ(sign(1, 0), "pause") << "the home at its cap";
  EXPECT_FALSE(growing(1, 0));
  EXPECT_EQ(sign(1, 2), "plus") << "taken by the player";
  EXPECT_TRUE(growing(1, 2));
}

// The second stage of a two-stage level: the first stage's buildings are the
// player's but retired, so only the home of the stage being played pulses.
class OwnerPulseFlow : public ::testing::Test {
 protected:
  OwnerPulseFlow() {
    GameWorldOptions options;
    options.contentDir = ContentDir();
    options.seed = 4;
    options.prefs = std::make_unique<engine::MemoryPrefs>();
    options.prefs->SetInt(GameplayController::CURRENT_STAGE_PREFS, 1);
    options.forcedLevel = "levels/level_03.json";
    options.botsEnabled = false;
    world = std::make_unique<GameWorld>(std::move(options));
    // The level is not there right after construction, so the world is stepped until it is, for at
    // most 120 frames or two seconds. The test asserts the level itself, because this loop may
    // also end without one.
    for (int i = 0; i < 120 && !world->Levels().CurrentLevel(); ++i) Step();
  }
  void Step() { world->Step(1.f / 60); }
  void StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 0.1 seconds gives 6.5, cut to 6 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Step();
  }
  // With true, returns the indicators of the human's buildings in the stage being played; with
  // false, those of all other buildings in the scene, inactive ones included. A building without
  // an indicator adds an empty reference, so callers check before using one.
  std::vector<engine::Ref<OwnerIndicator>> Indicators(bool humanOfPlayedStage) {
    std::vector<engine::Ref<OwnerIndicator>> out;
    auto played = world->Levels().CurrentLevel()->Buildings();
    for (auto& b : world->GetScene().FindObjectsOfType<Building>(true)) {
      bool isPlayed = std::find(played.begin(), played.end(), b) != played.end();
      if ((isPlayed && b->IsFirstPlayer()) == humanOfPlayedStage)
        out.push_back(b->gameObject().GetComponentInChildren<OwnerIndicator>(true));
    }
    return out;
  }
  std::unique_ptr<GameWorld> world;
};

TEST_F(OwnerPulseFlow, OnlyThePlayedStagesHumanBuildingsPulseInTheHumanColour) {
  ASSERT_TRUE(world->Levels().CurrentLevel());
  // Both groups are gathered before the start and kept, so the later checks follow the same
  // indicators through the match.
  auto pulsing = Indicators(true);
  auto quiet = Indicators(false);
  ASSERT_EQ(pulsing.size(), 1u) << "the home of the second stage";
  ASSERT_GT(quiet.size(), 5u);
  int retiredHuman = 0;
  for (auto& b : world->GetScene().FindObjectsOfType<Building>(true)) retiredHuman += b->IsFirstPlayer() && b->IsInactive();
  EXPECT_EQ(retiredHuman, 0) << "nothing is retired before the match starts";

  world->GetContainer().Resolve<EventUIDispatcher>()->Raise("Started");
  StepSeconds(GameplayController::DEFAULT_START_DELAY + 0.1f);
  ASSERT_TRUE(world->Gameplay().IsGameStarted());
  // Adds to the count from before the start, which was expected to be 0; the retired buildings
  // appear only once the match begins.
  for (auto& b : world->GetScene().FindObjectsOfType<Building>(true)) retiredHuman += b->IsFirstPlayer() && b->IsInactive();
  EXPECT_GT(retiredHuman, 0) << "the first stage's buildings are the player's and retired";

  ASSERT_TRUE(pulsing[0]);
  EXPECT_TRUE(pulsing[0]->IsPulsing());
  EXPECT_TRUE(pulsing[0]->gameObject().activeSelf());
  for (auto& indicator : quiet) {
    ASSERT_TRUE(indicator);
    EXPECT_FALSE(indicator->IsPulsing());
    EXPECT_FALSE(indicator->gameObject().activeSelf());
  }
  auto sprite = pulsing[0]->gameObject().GetComponent<engine::SpriteRenderer>();
  engine::Color human = world->Skins().GetSkinByPlayer(PlayerType::First).Color->Palette().SpawnerLevel0.Color;
  // Alpha is set to 1 on both sides, so only red, green and blue are compared and the pulse may
  // fade as it likes.
  EXPECT_EQ(sprite->color.WithAlpha(1), human.WithAlpha(1));
  EXPECT_GT(pulsing[0]->transform().localScale().x, 1.f) << "growing";

  // The number of beams times the length of one is the whole pulse. Some of it has already run, so
  // this wait reaches past its end.
  StepSeconds(pulsing[0]->BeamCounter() * pulsing[0]->Duration());
  EXPECT_FALSE(pulsing[0]->IsPulsing());
  EXPECT_FALSE(pulsing[0]->gameObject().activeSelf()) << "gone after its beams";
}

}  // namespace
