#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "ColorVision.h"
#include "battle/EnviromentConfig.h"
#include "engine/AssetLoader.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "skins/BuildingSkin.h"
#include "skins/FighterSkin.h"
#include "skins/SkinCatalogLoader.h"
#include "skins/SkinSystem.h"

using Quarnel::SkinSystem::Skin;
using Quarnel::SkinSystem::SkinType;

namespace {

std::string SkinsFile() { return std::string(TARVO_SOURCE_DIR) + "/content/config/skins.json"; }

bool InGroup(const Skin& skin, const std::string& group) {
  return std::find(skin.Groups().begin(), skin.Groups().end(), group) != skin.Groups().end();
}

std::vector<const ColorSkin*> Colors(const SkinCatalog& catalog) {
  std::vector<const ColorSkin*> colors;
  for (const auto& skin : catalog.Skins)
    if (skin->GetSkinType() == SkinType::Color) colors.push_back(static_cast<const ColorSkin*>(skin.get()));
  return colors;
}

class ContentSkins : public testing::Test {
 protected:
  void SetUp() override {
    auto result = SkinCatalogLoader::LoadFile(SkinsFile());
    ASSERT_TRUE(result.Ok()) << result.Error;
    catalog = std::move(*result.Value);
  }
  SkinCatalog catalog;
};

}  // namespace

TEST_F(ContentSkins, HasEnoughColoursAndPricedLooks) {
  auto colors = Colors(catalog);
  EXPECT_GE(colors.size(), static_cast<size_t>(SkinCatalogLoader::MIN_SIDE_COLORS)) << "the player and seven bots";
  EXPECT_TRUE(std::any_of(colors.begin(), colors.end(), [](auto* c) { return InGroup(*c, "start_bot"); }));
  int buildings = 0, fighters = 0;
  for (const auto& skin : catalog.Skins) {
    const auto& tarvo = static_cast<const TarvoSkin&>(*skin);
    if (skin->GetSkinType() == SkinType::Building && tarvo.Cost() > 0) ++buildings;
    if (skin->GetSkinType() == SkinType::Fighter && tarvo.Cost() > 0) ++fighters;
    if (skin->GetSkinType() == SkinType::Building) {
      EXPECT_EQ(static_cast<const BuildingSkin&>(*skin).SpawnerLevel0Skin().rfind("building/", 0), 0u);
    }
    if (skin->GetSkinType() == SkinType::Fighter) {
      EXPECT_EQ(static_cast<const FighterSkin&>(*skin).Skin().rfind("fighter/", 0), 0u);
    }
  }
  EXPECT_GE(buildings, 3);  // besides the free default
  EXPECT_GE(fighters, 3);
  ASSERT_NE(catalog.NeutralColor, nullptr);
  EXPECT_EQ(catalog.Defaults.size(), 3u);
}

TEST_F(ContentSkins, EveryKindGroupHoldsOnlyItsKindAndTheDefaultsAreOwned) {
  for (const auto& skin : catalog.Skins) {
    EXPECT_EQ(InGroup(*skin, "building"), skin->GetSkinType() == SkinType::Building) << skin->Id();
    EXPECT_EQ(InGroup(*skin, "fighter"), skin->GetSkinType() == SkinType::Fighter) << skin->Id();
    EXPECT_EQ(InGroup(*skin, "color"), skin->GetSkinType() == SkinType::Color) << skin->Id();
  }
  engine::MemoryPrefs prefs;
  Quarnel::SkinSystem::SkinSystem skins(prefs, catalog.Skins, catalog.Defaults);
  for (auto* skin : skins.GetDefaultSkins()) EXPECT_TRUE(skin->IsAvailable()) << skin->Id();
  EXPECT_EQ(skins.Current().size(), 3u);
}

namespace {

using Swatch = std::pair<std::string, engine::Color>;

// The CIEDE2000 difference of two swatches under `vision` is at least the bar for it.
void ExpectApart(const Swatch& x, const Swatch& y, colorvision::Vision vision) {
  constexpr double MIN_NORMAL = 25, MIN_SIMULATED = 10;
  double d = colorvision::CIEDE2000(colorvision::Seen(x.second, vision), colorvision::Seen(y.second, vision));
  EXPECT_GE(d, vision == colorvision::Vision::Normal ? MIN_NORMAL : MIN_SIMULATED)
      << x.first << " and " << y.first << " with " << colorvision::NameOf(vision);
}

}  // namespace

// Any two side colours can meet in one match, and every one meets the neutral grey
// and the board (its background and the ground pad under each building): each pair
// stays apart for normal and for colour-blind sight.
TEST_F(ContentSkins, EveryTwoSideColoursTheNeutralAndTheBoardStayApart) {
  std::vector<Swatch> sides;
  for (auto* c : Colors(catalog)) sides.emplace_back(c->Id(), c->Palette().SpawnerLevel0.Color);
  sides.emplace_back("the neutral colour", catalog.NeutralColor->Palette().SpawnerLevel0.Color);
  engine::ComponentRegistry registry;
  engine::AssetLoader loader(registry, std::string(TARVO_SOURCE_DIR) + "/content");
  auto pad = EnviromentConfig::Load(loader);
  ASSERT_TRUE(pad.Ok()) << pad.Error;
  std::vector<Swatch> board = {{"the board", engine::Camera().backgroundColor}, {"the ground pad", *pad.Value}};
  for (colorvision::Vision vision : colorvision::VISIONS)
    for (size_t i = 0; i < sides.size(); ++i) {
      for (size_t j = i + 1; j < sides.size(); ++j) ExpectApart(sides[i], sides[j], vision);
      for (const Swatch& ground : board) ExpectApart(sides[i], ground, vision);
    }
}

TEST_F(ContentSkins, SpritesAndFightersAreTintedDarkerThanTheBackground) {
  auto lightness = [](engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  for (auto* c : Colors(catalog)) {
    const auto& p = c->Palette();
    EXPECT_LT(lightness(p.SpawnerLevel2.Color), lightness(p.SpawnerLevel0.Color)) << c->Id();
    EXPECT_LT(p.TowerRadius.Color.a, 1.f) << c->Id();
  }
}

TEST(SkinCatalogLoader, ReadsPaletteEntriesAsColoursOrMaterials) {
  std::string entry = R"("#FF000080")";
  std::string palette = "{";
  for (const char* key : {"spawnerLevel0", "spawnerLevel1", "spawnerLevel2", "fighter", "towerLevel0", "towerLevel1",
                          "towerLevel2", "towerLevel3"})
    palette += std::string("\"") + key + "\": " + entry + ", ";
  palette += R"("towerRadius": {"color": "#00ff00", "material": "glow"}})";
  std::string text = R"({"skins": [{"id": "b", "type": "Building", "sprite": "building/keep", "available": true},
                                   {"id": "f", "type": "Fighter", "sprite": "fighter/round", "cost": 50, "locked": true},
                                   {"id": "c", "type": "Color", "groups": ["color"], "palette": )" +
                     palette + R"(}],
                     "defaults": ["b", "f", "c"], "neutralColor": {"id": "n", "palette": )" + palette + "}}";
  engine::LogCapture log;  // few colours: a warning, not an error
  auto result = SkinCatalogLoader::LoadText(text, "content/config/skins.json");
  ASSERT_TRUE(result.Ok()) << result.Error;
  const auto& color = static_cast<const ColorSkin&>(*result.Value->Skins[2]);
  EXPECT_EQ(color.Palette().Fighter.Color, (engine::Color{1, 0, 0, 128 / 255.f}));
  EXPECT_FALSE(color.Palette().Fighter.UseMaterial);
  EXPECT_TRUE(color.Palette().TowerRadius.UseMaterial);
  EXPECT_EQ(color.Palette().TowerRadius.Material, "glow");
  EXPECT_EQ(color.Palette().TowerRadius.Color, (engine::Color{0, 1, 0, 1}));
  const auto& fighter = static_cast<const FighterSkin&>(*result.Value->Skins[1]);
  EXPECT_EQ(fighter.Cost(), 50);
  EXPECT_TRUE(fighter.IsLocked());
  EXPECT_TRUE(result.Value->Skins[0]->IsAvailable());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "only 1 skins in group 'color'"));
}

namespace {

struct ErrorCase {
  const char* name;
  const char* skins;     // the "skins" array
  const char* defaults;  // the "defaults" array
  const char* error;     // what follows the file name
};

constexpr const char* GOOD_SKINS =
    R"([{"id": "b", "type": "Building", "sprite": "building/keep"},
        {"id": "f", "type": "Fighter", "sprite": "fighter/round"},
        {"id": "c", "type": "Color", "palette": "PALETTE"}])";

std::string Palette() {
  std::string p = "{";
  for (const char* key : {"spawnerLevel0", "spawnerLevel1", "spawnerLevel2", "fighter", "towerLevel0", "towerLevel1",
                          "towerLevel2", "towerLevel3", "towerRadius"})
    p += std::string(p.size() > 1 ? ", " : "") + "\"" + key + "\": \"#123456\"";
  return p + "}";
}

std::string WithPalette(std::string text) {
  for (size_t at; (at = text.find("\"PALETTE\"")) != std::string::npos;) text.replace(at, 9, Palette());
  return text;
}

}  // namespace

class SkinLoaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(SkinLoaderErrors, NameTheFileAndThePath) {
  const auto& c = GetParam();
  std::string text = std::string(R"({"skins": )") + c.skins + R"(, "defaults": )" + c.defaults +
                     R"(, "neutralColor": {"id": "n", "palette": "PALETTE"}})";
  engine::LogCapture log;
  auto result = SkinCatalogLoader::LoadText(WithPalette(text), "content/config/skins.json");
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.Error, std::string("content/config/skins.json: ") + c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkinLoaderErrors,
    testing::Values(
        ErrorCase{"EmptyId", R"([{"id": "", "type": "Building", "sprite": "s"}])", "[]", "/skins/0/id: empty skin id"},
        ErrorCase{"DuplicateId",
                  R"([{"id": "b", "type": "Building", "sprite": "s"}, {"id": "b", "type": "Fighter", "sprite": "s"}])",
                  "[]", "/skins/1/id: duplicate skin id 'b'"},
        ErrorCase{"UnknownType", R"([{"id": "b", "type": "Tower", "sprite": "s"}])", "[]",
                  "/skins/0/type: unknown skin type 'Tower' (Building, Fighter or Color)"},
        ErrorCase{"WrongKindGroup", R"([{"id": "b", "type": "Building", "sprite": "s", "groups": ["store", "color"]}])",
                  "[]", "/skins/0/groups/1: group 'color' is for Color skins only"},
        ErrorCase{"MissingSprite", R"([{"id": "b", "type": "Building"}])", "[]", "/skins/0: missing field 'sprite'"},
        ErrorCase{"PaletteOnABuilding", R"([{"id": "b", "type": "Building", "sprite": "s", "palette": {}}])", "[]",
                  "/skins/0/palette: unknown field"},
        ErrorCase{"NegativeCost", R"([{"id": "b", "type": "Building", "sprite": "s", "cost": -1}])", "[]",
                  "/skins/0/cost: a price must not be negative"},
        ErrorCase{"BadColour", R"([{"id": "c", "type": "Color", "palette": {"spawnerLevel0": "red"}}])", "[]",
                  "/skins/0/palette/spawnerLevel0: 'red' is not a colour (#RRGGBB or #RRGGBBAA)"},
        ErrorCase{"MissingPaletteEntry", R"([{"id": "c", "type": "Color", "palette": {"spawnerLevel0": "#000000"}}])",
                  "[]", "/skins/0/palette: missing field 'spawnerLevel1'"},
        ErrorCase{"UnknownDefault", GOOD_SKINS, R"(["b", "f", "x"])",
                  "/defaults/2: default skin 'x' is not in the catalogue"},
        ErrorCase{"TwoDefaultsOfAKind", GOOD_SKINS, R"(["b", "b"])", "/defaults/1: a second default Building skin"},
        ErrorCase{"AMissingKind", GOOD_SKINS, R"(["b", "c"])",
                  "/defaults: needs one default skin of each kind: Building, Fighter and Color"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkinCatalogLoader, TheNeutralColourMustBeAColour) {
  std::string text = WithPalette(std::string(R"({"skins": )") + GOOD_SKINS +
                                 R"(, "defaults": ["b", "f", "c"], "neutralColor": {"id": "n", "type": "Fighter", "palette": "PALETTE"}})");
  auto result = SkinCatalogLoader::LoadText(text, "content/config/skins.json");
  EXPECT_EQ(result.Error, "content/config/skins.json: /neutralColor/type: expected a Color skin");
}
