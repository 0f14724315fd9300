/*
 * Initialises one fighter again and again for different sides, as a pool would, and compares its
 * renderer with what the manager assigned to each side. The fixture launches the manager and makes
 * a seeded assignment before the fighter joins the scene, so every test starts with all the looks
 * chosen.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "SideLooksFixture.h"
#include "battle/Fighter.h"
#include "engine/SpriteRenderer.h"
#include "skins/FighterSkinSetter.h"

using namespace sidelooks;
using engine::Color;
using engine::SpriteRenderer;

namespace {

// c9 draws fighters with a material instead of a tint.
Definitions CatalogueWithMaterial() {
  Definitions skins = Catalogue();
  for (auto& skin : skins) {
    // Only c9 is exchanged, in place, so the order of the catalogue stays as it was.
    if (skin->Id() != "c9") continue;
    ColorPalette palette = PaletteOf(9);
    palette.SpawnerLevel2.UseMaterial = true;
    palette.SpawnerLevel2.Material = "glow";
    skin = std::make_unique<ColorSkin>(Skin::Definition{"c9", {"color"}}, 0, false, palette);
  }
  return skins;
}

class FighterSkinSetterTest : public SideLooksFixture {
 protected:
  // The level is set before the selection, which depends on it. The raw pointers stay good after
  // the move, because only ownership of the object passes to the scene.
  void SetUp() override {
    Launch(CatalogueWithMaterial());
    progress.absoluteLevelNum = 20;
    SelectSeeded(4);
    auto object = std::make_unique<engine::GameObject>("Fighter");
    renderer = &object->AddComponent<SpriteRenderer>();
    fighter = &object->AddComponent<Fighter>();
    object->AddComponent<FighterSkinSetter>();
    scene.Adopt(std::move(object), nullptr, &container);
  }

  // A living fighter is killed first, so each Init starts from a dead one, as with reuse from a
  // pool. Only the owner varies between calls.
  void Init(PlayerType owner) {
    if (!fighter->IsDied()) fighter->Die(true);
    fighter->Init(owner, {}, 0.5f, nullptr, 1, 0);
  }

  SpriteRenderer* renderer = nullptr;
  Fighter* fighter = nullptr;
};

}  // namespace

TEST_F(FighterSkinSetterTest, AFighterWearsItsSidesPictureAndTint) {
  for (PlayerType side : {PlayerType::First, PlayerType::Third, PlayerType::Eighth, PlayerType::Neutral}) {
    Init(side);
    auto setting = manager->GetSkinByPlayer(side);
    EXPECT_EQ(renderer->sprite, setting.Fighter->Skin()) << PlayerTypeName(side);
    EXPECT_EQ(renderer->color, setting.Color->Palette().SpawnerLevel2.Color) << PlayerTypeName(side);
  }
}

// A pooled fighter keeps nothing of the side it fought for before.
TEST_F(FighterSkinSetterTest, AMaterialReplacesTheTintAndGoesWithTheSide) {
  // The new assignment after the two selections is what puts them on First. Going from Second to
  // First and back then shows the material both arriving and leaving.
  Select("c9");
  Select("star");
  manager->SelectSkins();
  Init(PlayerType::Second);
  Init(PlayerType::First);
  EXPECT_EQ(renderer->material, "glow");
  EXPECT_EQ(renderer->color, Color::White());
  EXPECT_EQ(renderer->sprite, "f/star");
  Init(PlayerType::Second);
  EXPECT_EQ(renderer->material, "");
  EXPECT_EQ(renderer->color, manager->GetSkinByPlayer(PlayerType::Second).Color->Palette().SpawnerLevel2.Color);
}

TEST_F(FighterSkinSetterTest, ASideWithoutSkinsLeavesTheFighterAsItIs) {
  Init(PlayerType::Fifth);
  Color before = renderer->color;
  std::string sprite = renderer->sprite;
  // Launch replaces the catalogue and the skin system, so the manager that points into the old
  // ones is destroyed first. The setter is then injected again to work with the new manager.
  scene.Destroy(manager->gameObject());
  scene.Step(0.01f);
  Launch(CatalogueWithMaterial());  // a manager that has chosen nothing yet
  fighter->gameObject().GetComponent<FighterSkinSetter>()->Inject(container);
  Init(PlayerType::Fifth);
  EXPECT_EQ(renderer->color, before);
  EXPECT_EQ(renderer->sprite, sprite);
}
