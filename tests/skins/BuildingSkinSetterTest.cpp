#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "SideLooksFixture.h"
#include "battle/Building.h"
#include "battle/Population.h"
#include "engine/SpriteRenderer.h"
#include "engine/TweenManager.h"
#include "skins/BuildingSkinSetter.h"

using namespace sidelooks;
using engine::Color;
using engine::SpriteRenderer;

namespace {

constexpr float FRAME = 1.f / 60;
const Color EDITOR_COLOR{0.1f, 0.2f, 0.3f, 1};

void ExpectColorNear(Color actual, Color expected, const std::string& what = "") {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// A building as levels hold it: on a plate whose renderer is its background, with
// its picture and one more background among its children.
class BuildingSkinSetterTest : public SideLooksFixture {
 protected:
  void SetUp() override {
    Launch();
    progress.absoluteLevelNum = 12;  // random looks, so the picture is the side's own
    SelectSeeded(11);
  }

  Building& AddBuilding(PlayerType owner, bool ownBack = false) {
    auto plate = std::make_unique<engine::GameObject>("Plate");
    plateBack = &plate->AddComponent<SpriteRenderer>();
    plateBack->color = EDITOR_COLOR;
    engine::GameObject& object = plate->CreateChild("Building");
    Building& building = object.AddComponent<Building>();
    building.SetPlayerOnStart(owner);
    population = &object.AddComponent<Population>();
    setter = &object.AddComponent<BuildingSkinSetter>();
    picture = &object.CreateChild("Picture").AddComponent<SpriteRenderer>();
    extraBack = &object.CreateChild("Extra").AddComponent<SpriteRenderer>();
    setter->SetBuildingSprite(engine::Ref<SpriteRenderer>(*picture));
    setter->SetAdditionalBacks({engine::Ref<SpriteRenderer>(*extraBack)});
    if (ownBack) {
      ownBackRenderer = &object.CreateChild("Back").AddComponent<SpriteRenderer>();
      setter->SetBack(engine::Ref<SpriteRenderer>(*ownBackRenderer));
    }
    plateObject = &scene.Adopt(std::move(plate), nullptr, &container);
    Step();  // the building's first frame applies its skin
    return building;
  }

  void Step(float seconds = FRAME) { scene.Step(seconds); }

  ColorPalette PaletteOf(PlayerType side) const { return manager->GetSkinByPlayer(side).Color->Palette(); }
  Color Main(PlayerType side) const { return PaletteOf(side).SpawnerLevel0.Color; }
  Color Empty(PlayerType side) const { return Color::Lerp(Color::White(), Main(side), 0.4f); }

  void ExpectBacks(Color expected, const std::string& what = "") {
    ExpectColorNear(plateBack->color, expected, "plate " + what);
    ExpectColorNear(extraBack->color, expected, "extra " + what);
  }

  engine::GameObject* plateObject = nullptr;
  SpriteRenderer* plateBack = nullptr;
  SpriteRenderer* picture = nullptr;
  SpriteRenderer* extraBack = nullptr;
  SpriteRenderer* ownBackRenderer = nullptr;
  Population* population = nullptr;
  BuildingSkinSetter* setter = nullptr;
};

}  // namespace

TEST_F(BuildingSkinSetterTest, AnOwnedBuildingShowsItsSidesPictureInItsSidesTint) {
  AddBuilding(PlayerType::Third);
  auto setting = manager->GetSkinByPlayer(PlayerType::Third);
  EXPECT_EQ(picture->sprite, setting.Building->SpawnerLevel0Skin());
  ExpectColorNear(picture->color, setting.Color->Palette().SpawnerLevel2.Color);
}

TEST_F(BuildingSkinSetterTest, ANeutralBuildingShowsItsPictureUntintedOnTheNeutralBackground) {
  AddBuilding(PlayerType::Neutral);
  population->SetCurrentPopulation(60);
  ExpectColorNear(picture->color, Color::White());
  ExpectBacks(NeutralColor()->Palette().SpawnerLevel0.Color);
  EXPECT_EQ(picture->sprite, "b/keep");
}

// The background goes from the pale tint when empty to the main colour at the cap,
// and follows every change of the population at once.
TEST_F(BuildingSkinSetterTest, TheBackgroundDeepensWithThePopulationAtOnce) {
  AddBuilding(PlayerType::Second);
  ASSERT_EQ(population->CurrentCap(), 60);
  const struct {
    int population;
    float fullness;
  } cases[] = {{0, 0}, {15, 0.25f}, {30, 0.5f}, {60, 1}, {90, 1}, {6, 0.1f}};
  for (const auto& c : cases) {
    population->SetCurrentPopulation(c.population);
    ExpectBacks(Color::Lerp(Empty(PlayerType::Second), Main(PlayerType::Second), c.fullness),
                std::to_string(c.population));
  }
}

struct FadeCase {
  int population;
  float fullness;  // of the way from the pale tint to the main colour
};

std::ostream& operator<<(std::ostream& out, const FadeCase& c) { return out << "population " << c.population; }

class RetiredBuilding : public BuildingSkinSetterTest, public testing::WithParamInterface<FadeCase> {};

// Retiring fades over half a second; the fade counts 80% of the cap as full. The
// picture keeps its sprite and ends at a quarter opacity too.
TEST_P(RetiredBuilding, FadesToAQuarterOpacity) {
  Building& building = AddBuilding(PlayerType::Fourth);
  population->SetCurrentPopulation(GetParam().population);
  picture->sprite = "before-retiring";
  Color pictureBefore = picture->color;
  building.SetInactive();
  Step(0.25f);
  EXPECT_GT(plateBack->color.a, BuildingSkinSetter::INACTIVE_ALPHA + 0.01f);
  EXPECT_LT(plateBack->color.a, 1.f - 0.01f);
  EXPECT_LT(picture->color.a, pictureBefore.a - 0.01f);
  Step(0.3f);
  Color expected = Color::Lerp(Empty(PlayerType::Fourth), Main(PlayerType::Fourth), GetParam().fullness);
  ExpectBacks(expected.WithAlpha(0.25f));
  ExpectColorNear(picture->color, PaletteOf(PlayerType::Fourth).SpawnerLevel2.Color.WithAlpha(0.25f));
  EXPECT_EQ(picture->sprite, "before-retiring");
}

INSTANTIATE_TEST_SUITE_P(Cases, RetiredBuilding,
                         testing::Values(FadeCase{0, 0}, FadeCase{24, 0.5f}, FadeCase{48, 1}, FadeCase{60, 1}));

TEST_F(BuildingSkinSetterTest, ARetiredBuildingStaysFadedWhenItsPopulationChanges) {
  Building& building = AddBuilding(PlayerType::Fourth);
  building.SetInactive();
  Step(0.1f);
  population->SetCurrentPopulation(60);  // stops the fade, as the newer colour wins
  ExpectBacks(Main(PlayerType::Fourth).WithAlpha(0.25f));
  Step(0.6f);
  ExpectBacks(Main(PlayerType::Fourth).WithAlpha(0.25f));
}

TEST_F(BuildingSkinSetterTest, ACaptureRepaintsWithTheNewOwnersSkin) {
  Building& building = AddBuilding(PlayerType::Second);
  population->SetCurrentPopulation(30);
  building.SetStartOwner(PlayerType::Sixth);
  Step(0.2f);  // past the middle of the owner pulse, where the skin changes
  Step(0.2f);
  auto setting = manager->GetSkinByPlayer(PlayerType::Sixth);
  EXPECT_EQ(picture->sprite, setting.Building->SpawnerLevel0Skin());
  ExpectColorNear(picture->color, setting.Color->Palette().SpawnerLevel2.Color);
  ExpectBacks(Color::Lerp(Empty(PlayerType::Sixth), Main(PlayerType::Sixth), 0.5f));
}

// The store changes the player's colour and recomputes the sides: the player's
// buildings repaint at once, without waiting for an owner change.
TEST_F(BuildingSkinSetterTest, APlayersBuildingRepaintsWhenTheSkinsChange) {
  AddBuilding(PlayerType::First);
  population->SetCurrentPopulation(60);
  ExpectBacks(Main(PlayerType::First));
  Select("c8");
  Select("castle");
  manager->SelectSkins();
  EXPECT_EQ(picture->sprite, "b/castle");
  ExpectBacks(sidelooks::PaletteOf(8).SpawnerLevel0.Color);
  ExpectColorNear(picture->color, sidelooks::PaletteOf(8).SpawnerLevel2.Color);
}

TEST_F(BuildingSkinSetterTest, ABackgroundOfItsOwnLeavesTheParentAlone) {
  AddBuilding(PlayerType::Second, true);
  population->SetCurrentPopulation(60);
  ExpectColorNear(ownBackRenderer->color, Main(PlayerType::Second));
  ExpectColorNear(extraBack->color, Main(PlayerType::Second));
  ExpectColorNear(plateBack->color, EDITOR_COLOR);
}

TEST_F(BuildingSkinSetterTest, BeforeAnyAssignmentTheBuildingKeepsItsLook) {
  scene.Destroy(manager->gameObject());
  Step();
  Launch();  // a fresh manager that has not chosen yet
  AddBuilding(PlayerType::Second);
  population->SetCurrentPopulation(30);
  ExpectColorNear(plateBack->color, EDITOR_COLOR);
  ExpectColorNear(extraBack->color, Color::White());
  ExpectColorNear(picture->color, Color::White());
  EXPECT_EQ(picture->sprite, "");
}

TEST_F(BuildingSkinSetterTest, ADestroyedBuildingStopsItsFades) {
  Building& building = AddBuilding(PlayerType::Fifth);
  uint64_t setterId = setter->InstanceId();
  building.SetInactive();
  Step(0.1f);
  ASSERT_TRUE(scene.tweens().IsTweening(setterId));
  scene.Destroy(*plateObject);
  Step();
  EXPECT_FALSE(scene.tweens().IsTweening(setterId));
  Step(1);
}
