/*
 * Follows stored match numbers on their way to the skin code: from the prefs into the controller
 * and the level system, through the container into MatchSkinProgress, and finally into the
 * manager's choice of colours. The match has to be woken before anything is injected that looks
 * for it. One test leaves the match out altogether to pin the values used without it.
 */
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "SideLooksFixture.h"
#include "engine/Log.h"
#include "match/GameplayController.h"
#include "match/LevelSystem.h"
#include "skins/MatchSkinProgress.h"

using namespace sidelooks;

namespace {

// The match controller and the level catalogue, woken on stored progress.
class MatchSkinProgressTest : public testing::Test {
 protected:
  // The prefs are filled before the scene adopts the object, because the components take up their
  // stored numbers when they wake. Two levels are enough for any levelNum: the first test stores 6
  // and reads 6 back.
  void Wake(int absoluteLevel, int stage, int levelNum) {
    prefs.SetInt(GameplayController::ABSOLUTE_LEVEL_NUM_PREFS, absoluteLevel);
    prefs.SetInt(GameplayController::CURRENT_STAGE_PREFS, stage);
    prefs.SetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX, levelNum);
    container.Bind<engine::Prefs>(prefs);
    auto object = std::make_unique<engine::GameObject>("Match");
    object->AddComponent<GameplayController>().BindTo(container);
    LevelSystem::Settings settings;
    settings.Levels = {Level(), Level()};
    object->AddComponent<LevelSystem>(settings).BindTo(container);
    engine::LogCapture quiet;  // the controller misses services these tests do not need
    scene.Adopt(std::move(object), nullptr, &container);
  }

  // Members are destroyed in reverse order, so the scene and its components go while the container
  // and the prefs still exist.
  engine::MemoryPrefs prefs;
  engine::Container container;
  engine::Scene scene;
};

}  // namespace

TEST_F(MatchSkinProgressTest, ReadsTheControllersLevelAndStageAndTheCataloguesLevelCount) {
  Wake(14, 2, 6);
  MatchSkinProgress progress;
  progress.Inject(container);
  EXPECT_TRUE(progress.HasMatch());
  EXPECT_EQ(progress.AbsoluteLevelNum(), 14);
  EXPECT_EQ(progress.CurrentStage(), 2);
  EXPECT_EQ(progress.LevelNum(), 6);
}

// Injecting from an empty container is a supported case, not a failure: HasMatch tells it apart
// from a real match that happens to be at the same numbers.
TEST(MatchSkinProgress, WithoutTheMatchItIsTheFirstStageOfTheFirstLevel) {
  engine::Container container;
  MatchSkinProgress progress;
  progress.Inject(container);
  EXPECT_FALSE(progress.HasMatch());
  EXPECT_EQ(progress.AbsoluteLevelNum(), 1);
  EXPECT_EQ(progress.CurrentStage(), 0);
  EXPECT_EQ(progress.LevelNum(), 0);
}

// Without a progress of its own in the container the manager follows the match.
TEST_F(MatchSkinProgressTest, TheManagerFollowsTheMatchWhenNoProgressIsBound) {
  Wake(1, 1, 0);
  Definitions skins = Catalogue();
  Quarnel::SkinSystem::SkinSystem skinSystem(prefs, skins, {"keep", "round", "c0"});
  container.Bind(skinSystem);
  auto object = std::make_unique<engine::GameObject>("Skins");
  SkinManager& manager = object->AddComponent<SkinManager>();
  engine::LogCapture log;
  scene.Adopt(std::move(object), nullptr, &container);
  // Falling back to the match is normal operation, so it must not log a warning.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  manager.SelectSkins();
  // On stage 1 of the first level the first bot gets c3, one of the two colours in the start
  // group.
  EXPECT_EQ(manager.GetSkinByPlayer(PlayerType::Second).Color->Id(), "c3");
  // A won stage moves the controller on; the next assignment reads it afresh.
  container.Resolve<GameplayController>()->SetCurrentStage(2);
  std::set<std::string> worn;
  // A single draw could land on c3 by chance. Twenty fixed seeds giving more than one colour show
  // that the choice is now random, and the result is repeatable.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    scene.random().InitState(seed);
    manager.SelectSkins();
    worn.insert(manager.GetSkinByPlayer(PlayerType::Second).Color->Id());
  }
  EXPECT_GT(worn.size(), 1u) << "the first bot still wears the start colour on stage 2";
}
