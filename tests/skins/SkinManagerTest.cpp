#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SideLooksFixture.h"
#include "engine/Log.h"
#include "match/ISkinSelector.h"
#include "match/ISkinService.h"
#include "skins/SkinCatalogLoader.h"

using namespace sidelooks;
using Quarnel::SkinSystem::SkinType;

namespace {

class SkinManagerTest : public SideLooksFixture {
 protected:
  void SetUp() override { Launch(); }

  // Over many seeds: every look a bot wore, per kind.
  std::set<std::string> BotLooksOverSeeds(std::string LookIds::*kind) {
    std::set<std::string> worn;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      SelectSeeded(seed);
      for (PlayerType bot : BOTS) worn.insert(Looks(bot).*kind);
    }
    return worn;
  }
};

// Tests that bring their own catalogue.
class SkinManagerCatalogue : public SideLooksFixture {};

}  // namespace

TEST_F(SkinManagerTest, TheNeutralSideWearsTheDefaultsInItsOwnColour) {
  Select("hut");
  Select("c5");
  SelectSeeded(1);
  EXPECT_EQ(Looks(PlayerType::Neutral), (LookIds{"keep", "round", "neutral"}));
}

TEST_F(SkinManagerTest, ThePlayerWearsItsCurrentSkins) {
  Select("castle");
  Select("arrow");
  Select("c5");
  progress.absoluteLevelNum = 30;
  SelectSeeded(1);
  EXPECT_EQ(Looks(PlayerType::First), (LookIds{"castle", "arrow", "c5"}));
}

TEST_F(SkinManagerTest, UpToLevelFiveEveryBotWearsTheDefaultLooks) {
  Select("hut");
  Select("star");
  for (int level : {1, 2, 5}) {
    progress.absoluteLevelNum = level;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      SelectSeeded(seed);
      for (PlayerType bot : BOTS) {
        EXPECT_EQ(Looks(bot).building, "keep") << "level " << level << ", seed " << seed;
        EXPECT_EQ(Looks(bot).fighter, "round") << "level " << level << ", seed " << seed;
      }
    }
  }
}

// Owned or not, any look of the catalogue; bots may share a look.
TEST_F(SkinManagerTest, FromLevelSixBotLooksAreDrawnFromTheWholeCatalogue) {
  for (int level : {6, 40}) {
    progress.absoluteLevelNum = level;
    EXPECT_EQ(BotLooksOverSeeds(&LookIds::building), (std::set<std::string>{"keep", "hut", "castle"})) << level;
    EXPECT_EQ(BotLooksOverSeeds(&LookIds::fighter), (std::set<std::string>{"round", "star", "arrow"})) << level;
  }
}

TEST_F(SkinManagerTest, EverySideHasAColourNoOtherSideHas) {
  Select("c4");
  for (int level : {1, 6}) {
    for (int stage : {0, 1, 2}) {
      progress.absoluteLevelNum = level;
      progress.currentStage = stage;
      for (uint64_t seed = 1; seed <= 20; ++seed) {
        SelectSeeded(seed);
        auto colors = SideColors();
        std::set<std::string> distinct(colors.begin(), colors.end());
        EXPECT_EQ(distinct.size(), colors.size()) << "level " << level << ", stage " << stage << ", seed " << seed;
        EXPECT_EQ(distinct.count("-"), 0u);
        EXPECT_EQ(distinct.count("neutral"), 0u);
        EXPECT_EQ(colors.front(), "c4");
      }
    }
  }
}

struct StartColorCase {
  int levelNum;
  int stage;
  bool wearsStartColor;
};

std::ostream& operator<<(std::ostream& out, const StartColorCase& c) {
  return out << "level " << c.levelNum << ", stage " << c.stage;
}

class StartBotColor : public SkinManagerTest, public testing::WithParamInterface<StartColorCase> {};

// Where the rule holds the first bot always wears the first "start_bot" colour;
// elsewhere its colour is drawn like any other bot's.
TEST_P(StartBotColor, GoesToTheFirstBotOnTheFirstTwoStagesOfTheFirstLevel) {
  progress.levelNum = GetParam().levelNum;
  progress.currentStage = GetParam().stage;
  progress.absoluteLevelNum = 1 + GetParam().levelNum * 3 + GetParam().stage;
  std::set<std::string> worn;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SelectSeeded(seed);
    worn.insert(Looks(PlayerType::Second).color);
  }
  if (GetParam().wearsStartColor) EXPECT_EQ(worn, (std::set<std::string>{"c3"}));
  else EXPECT_GE(worn.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartBotColor,
                         testing::Values(StartColorCase{0, 0, true}, StartColorCase{0, 1, true},
                                         StartColorCase{0, 2, false}, StartColorCase{0, 5, false},
                                         StartColorCase{1, 0, false}, StartColorCase{1, 1, false}));

TEST_F(SkinManagerTest, WhenThePlayerWearsTheStartColourTheFirstBotTakesTheNextOne) {
  Select("c3");
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    SelectSeeded(seed);
    EXPECT_EQ(Looks(PlayerType::Second).color, "c7") << seed;
  }
}

TEST_F(SkinManagerCatalogue, WithoutAStartColourLeftTheFirstBotsColourIsDrawn) {
  Definitions skins = Catalogue();
  // Only c3 carries the group, and the player wears it.
  for (auto& skin : skins)
    if (skin->Id() == "c7") skin = std::make_unique<ColorSkin>(Skin::Definition{"c7", {"color"}}, 0, false, PaletteOf(7));
  Launch(std::move(skins));
  Select("c3");
  std::set<std::string> worn;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SelectSeeded(seed);
    worn.insert(Looks(PlayerType::Second).color);
  }
  EXPECT_EQ(worn.count("c3"), 0u);
  EXPECT_GE(worn.size(), 4u);
}

// The random colour is drawn even when the start colour replaces it: when the draw
// happens to be the start colour, the assignment is the same with or without the rule.
TEST_F(SkinManagerTest, TheStartColourDoesNotShiftTheLaterBotsDraws) {
  progress.absoluteLevelNum = 7;
  progress.currentStage = 2;
  uint64_t seed = 1;
  for (; seed < 500; ++seed) {
    SelectSeeded(seed);
    if (Looks(PlayerType::Second).color == "c3") break;
  }
  ASSERT_LT(seed, 500u) << "no seed draws c3 for the first bot";
  auto drawn = AllLooks();
  progress.currentStage = 0;
  SelectSeeded(seed);
  EXPECT_EQ(AllLooks(), drawn);
}

TEST_F(SkinManagerTest, ASeedReplaysTheWholeAssignment) {
  progress.absoluteLevelNum = 9;
  progress.currentStage = 1;
  SelectSeeded(42);
  auto first = AllLooks();
  SelectSeeded(7);
  auto other = AllLooks();
  SelectSeeded(42);
  EXPECT_EQ(AllLooks(), first);
  EXPECT_NE(other, first);
}

TEST_F(SkinManagerCatalogue, WithTooFewColoursTheLastBotsGetNoneAndAWarning) {
  Launch(Catalogue(4));
  engine::LogCapture log;
  SelectSeeded(3);
  for (PlayerType bot : {PlayerType::Second, PlayerType::Third, PlayerType::Fourth}) EXPECT_NE(Looks(bot).color, "-");
  for (PlayerType bot : {PlayerType::Fifth, PlayerType::Sixth, PlayerType::Seventh, PlayerType::Eighth})
    EXPECT_EQ(Looks(bot).color, "-");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SkinManager] 4 bot sides have no colour"));
  EXPECT_EQ(Looks(PlayerType::Fifth).building, "keep");  // looks still come without a colour
}

TEST_F(SkinManagerTest, ASideNeverAssignedHasThreeEmptyReferences) {
  EXPECT_EQ(Looks(PlayerType::Third), (LookIds{"-", "-", "-"}));
  EXPECT_EQ(Looks(PlayerType::Neutral), (LookIds{"-", "-", "-"}));
}

TEST_F(SkinManagerTest, EachSelectionIsRebuiltAsAWholeAndAnnouncedToBothListeners) {
  int managerRaised = 0, battleRaised = 0;
  auto a = manager->SkinsChanged.Subscribe([&] { ++managerRaised; });
  auto battleView = container.Resolve<ISkinManager>();
  ASSERT_TRUE(battleView);
  auto b = battleView->SkinsChanged.Subscribe([&] { ++battleRaised; });
  SelectSeeded(1);
  // The store selects a colour some bot wears now; the next assignment moves the bot off it.
  std::string botColor = Looks(PlayerType::Fourth).color;
  Select(botColor);
  auto levelLoading = container.Resolve<ISkinSelector>();
  ASSERT_TRUE(levelLoading);
  scene.random().InitState(1);
  levelLoading->SelectSkins();
  EXPECT_EQ(Looks(PlayerType::First).color, botColor);
  for (PlayerType bot : BOTS) EXPECT_NE(Looks(bot).color, botColor);
  EXPECT_EQ(managerRaised, 2);
  EXPECT_EQ(battleRaised, 2);
}

TEST_F(SkinManagerTest, TheMatchControllerReadsTheSkinsInUseThroughTheSkinService) {
  auto service = container.Resolve<ISkinService>();
  ASSERT_TRUE(service);
  EXPECT_EQ(service->FirstCurrentSkinId(SkinType::Building), "keep");
  Select("hut");
  Select("arrow");
  Select("c9");
  EXPECT_EQ(service->FirstCurrentSkinId(SkinType::Building), "hut");
  EXPECT_EQ(service->FirstCurrentSkinId(SkinType::Fighter), "arrow");
  EXPECT_EQ(service->FirstCurrentSkinId(SkinType::Color), "c9");
}

TEST_F(SkinManagerTest, OnceTheCatalogueIsGoneNoSideHasSkins) {
  SelectSeeded(1);
  ASSERT_EQ(Looks(PlayerType::First).color, "c0");
  skinSystem.reset();
  EXPECT_EQ(Looks(PlayerType::First), (LookIds{"-", "-", "-"}));
  EXPECT_FALSE(container.Resolve<ISkinService>()->FirstCurrentSkinId(SkinType::Color).has_value());
  engine::LogCapture log;
  int raised = 0;
  auto s = manager->SkinsChanged.Subscribe([&] { ++raised; });
  manager->SelectSkins();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SkinManager] No SkinSystem"));
}

TEST(SkinManagerWiring, WithoutTheMatchItWarnsAndChoosesAsForTheFirstStage) {
  engine::MemoryPrefs prefs;
  Definitions skins = Catalogue();
  Quarnel::SkinSystem::SkinSystem skinSystem(prefs, skins, {"keep", "round", "c0"});
  engine::Container container;
  container.Bind(skinSystem);
  engine::Scene scene;
  auto object = std::make_unique<engine::GameObject>("Skins");
  SkinManager& manager = object->AddComponent<SkinManager>();
  engine::LogCapture log;
  scene.Adopt(std::move(object), nullptr, &container);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SkinManager] No GameplayController or LevelSystem"));
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    scene.random().InitState(seed);
    manager.SelectSkins();
    EXPECT_EQ(manager.GetSkinByPlayer(PlayerType::Second).Color->Id(), "c3");
    EXPECT_EQ(manager.GetSkinByPlayer(PlayerType::Eighth).Building->Id(), "keep");
  }
}

// The shipped catalogue dresses every side, the first bot of a new player included.
TEST_F(SkinManagerCatalogue, TheShippedCatalogueGivesEverySideItsOwnColour) {
  auto loaded = SkinCatalogLoader::LoadFile(std::string(TARVO_SOURCE_DIR) + "/content/config/skins.json");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  engine::LogCapture log;
  Launch(std::move(loaded.Value->Skins), loaded.Value->Defaults, *loaded.Value->NeutralColor);
  for (int level : {1, 6}) {
    progress.absoluteLevelNum = level;
    SelectSeeded(static_cast<uint64_t>(level));
    auto colors = SideColors();
    EXPECT_EQ(std::set<std::string>(colors.begin(), colors.end()).size(), colors.size());
    EXPECT_EQ(std::count(colors.begin(), colors.end(), "-"), 0);
    const ColorSkin* second = manager->GetSkinByPlayer(PlayerType::Second).Color;
    ASSERT_NE(second, nullptr);
    const auto& groups = second->Groups();
    EXPECT_NE(std::find(groups.begin(), groups.end(), "start_bot"), groups.end());
    EXPECT_EQ(Looks(PlayerType::Neutral).color, loaded.Value->NeutralColor->Id());
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
