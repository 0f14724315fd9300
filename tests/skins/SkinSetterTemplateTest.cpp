#include <string>

#include <gtest/gtest.h>

#include "SideLooksFixture.h"
#include "battle/Building.h"
#include "battle/Population.h"
#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/SpriteRenderer.h"
#include "skins/BuildingSkinSetter.h"
#include "skins/FighterSkinSetter.h"

using namespace sidelooks;
using engine::GameObject;
using engine::SpriteRenderer;

namespace {

// The setters' renderers are set in the template and must point into each copy.
constexpr const char* BUILDING = R"({"name": "Plate", "components": [{"type": "SpriteRenderer"}],
  "children": [{"name": "Building",
    "components": [{"type": "Building"}, {"type": "Population"},
                   {"type": "BuildingSkinSetter",
                    "_buildingSprite": {"ref": "Building/Picture", "component": "SpriteRenderer"},
                    "_additionalBacks": [{"ref": "Building/Extra", "component": "SpriteRenderer"}]}],
    "children": [{"name": "Picture", "components": [{"type": "SpriteRenderer"}]},
                 {"name": "Extra", "components": [{"type": "SpriteRenderer"}]}]}]})";

constexpr const char* FIGHTER = R"({"name": "Fighter",
  "components": [{"type": "FighterSkinSetter", "_renderer": {"ref": "Body", "component": "SpriteRenderer"}}],
  "children": [{"name": "Body", "components": [{"type": "SpriteRenderer"}]}]})";

class SkinSetterTemplateTest : public SideLooksFixture {
 protected:
  void SetUp() override {
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<Building>("Building");
    registry.Register<Population>("Population");
    registry.Register<BuildingSkinSetter>("BuildingSkinSetter");
    registry.Register<FighterSkinSetter>("FighterSkinSetter");
    Launch();
    progress.absoluteLevelNum = 8;
    SelectSeeded(2);
  }

  GameObject& Instantiate(const char* text, const std::string& key) {
    auto loaded = loader.LoadTemplateText(text, key);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error;
    return scene.Instantiate(**loaded.Value, nullptr, &container);
  }

  static SpriteRenderer& RendererAt(GameObject& object) { return *object.GetComponent<SpriteRenderer>(); }

  engine::ComponentRegistry registry;
  engine::AssetLoader loader{registry, TARVO_SOURCE_DIR};
};

}  // namespace

TEST_F(SkinSetterTemplateTest, ABuildingCopyPaintsItsOwnRenderers) {
  GameObject& first = Instantiate(BUILDING, "building.json");
  GameObject& second = Instantiate(BUILDING, "building.json");
  GameObject& building = *second.children()[0];
  scene.Step(1.f / 60);
  building.GetComponent<Population>()->SetCurrentPopulation(60);
  engine::Color neutralMain = NeutralColor()->Palette().SpawnerLevel0.Color;
  EXPECT_EQ(RendererAt(second).color, neutralMain);
  EXPECT_EQ(RendererAt(*building.children()[1]).color, neutralMain);
  EXPECT_EQ(RendererAt(*building.children()[0]).sprite, "b/keep");
  // The first copy's population is its own: still at its start.
  GameObject& firstBuilding = *first.children()[0];
  EXPECT_EQ(firstBuilding.GetComponent<Population>()->CurrentPopulation(), 0);
  EXPECT_NE(RendererAt(first).color, neutralMain);
}

TEST_F(SkinSetterTemplateTest, AFighterCopyDressesTheRendererSetInTheTemplate) {
  GameObject& fighter = Instantiate(FIGHTER, "fighter.json");
  fighter.GetComponent<FighterSkinSetter>()->SetSkin(PlayerType::Third);
  auto setting = manager->GetSkinByPlayer(PlayerType::Third);
  SpriteRenderer& body = RendererAt(*fighter.children()[0]);
  EXPECT_EQ(body.sprite, setting.Fighter->Skin());
  EXPECT_EQ(body.color, setting.Color->Palette().SpawnerLevel2.Color);
}
