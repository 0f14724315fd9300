/*
 * Checks that Field and SquaredGrid take their values from JSON template text, fall back to
 * defaults and reject bad values. The fixture registers the engine and grid component types, and
 * Load wraps a component list into a whole template and hands it to the asset loader. Good
 * templates are inspected either on the loaded tree itself or on a copy instantiated in a scene,
 * while bad ones are judged by their error text. A separate test covers the parser for option
 * names.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/Scene.h"
#include "grid/GridComponents.h"
#include "grid/SquaredGrid.h"

using Quarnel::Field::Field;
using Quarnel::Pathfinding::SquaredGrid;
using Option = Field::ReturningOption;

namespace {

class GridComponentsTest : public ::testing::Test {
 protected:
  GridComponentsTest() {
    engine::RegisterEngineComponents(registry);
    RegisterGridComponents(registry);
  }
  // The counter gives each load its own file name, grid1.json and then grid2.json, so an error
  // text can be told apart from an earlier one.
  engine::AssetResult<engine::TemplatePtr> Load(const std::string& components) {
    return loader.LoadTemplateText(R"({"name": "Grid", "components": [)" + components + "]}",
                                   "grid" + std::to_string(++count) + ".json");
  }
  // Must stay above loader: members are built in declaration order, and the loader is constructed
  // from the registry.
  engine::ComponentRegistry registry;
  engine::AssetLoader loader{registry, "."};
  int count = 0;
};

TEST_F(GridComponentsTest, ReadsTheEditorSetFields) {
  auto loaded = Load(R"({"type": "Field", "_offset": [0.5, 0, 0], "_size": [2, 2, 1], "_count": [4, 3, 1],
                         "_isScaleIgnore": false, "_drawGizmoz": false, "_commonColor": [1, 0, 0, 1]},
                        {"type": "SquaredGrid", "_collisionTestMask": [3, 8], "_snappingMode": "Clamped|Rounded",
                         "_drawGizmos": true})");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  engine::Scene scene;
  auto& placed = scene.Instantiate(**loaded.Value);
  auto field = placed.GetComponent<Field>();
  ASSERT_TRUE(field);
  EXPECT_EQ(field->Size(), (Quarnel::Field::Vector3Int{4, 3, 1}));
  // The offset counts once per column: 4 * (2 + 0.5) = 10.
  EXPECT_FLOAT_EQ(field->WorldSize().x, 10);
  EXPECT_FALSE(field->IsScaleIgnore());
  EXPECT_FALSE(field->DrawGizmoz());
  // The template writes alpha 1; the accessor keeps the colour but answers with alpha 0.5.
  EXPECT_EQ(field->CommonColorAlpha(), (engine::Color{1, 0, 0, 0.5f}));
  auto grid = placed.GetComponent<SquaredGrid>();
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->CollisionTestMask(), engine::LayerBit(3) | engine::LayerBit(8));
  EXPECT_TRUE(grid->DrawGizmos());
  // World x runs against FieldX and world y against FieldY, so far left ends in the last column,
  // 3, and far up in row 0.
  auto far = grid->GetField({-100, 100, 0});
  EXPECT_EQ(far.FieldX, 3) << "clamped";
  EXPECT_EQ(far.FieldY, 0);
}

TEST_F(GridComponentsTest, DefaultsWhenNothingIsWritten) {
  auto loaded = Load(R"({"type": "Field"}, {"type": "SquaredGrid"})");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  const auto& tree = **loaded.Value;
  EXPECT_EQ(tree.GetComponent<Field>()->Size(), (Quarnel::Field::Vector3Int{1, 1, 1}));
  EXPECT_TRUE(tree.GetComponent<Field>()->IsScaleIgnore());
  EXPECT_EQ(tree.GetComponent<SquaredGrid>()->CollisionTestMask(), engine::ALL_LAYERS);
}

struct BadField {
  std::string json;
  std::string fragment;
};

TEST_F(GridComponentsTest, NamesTheFieldOfABadValue) {
  // The fragment is the field name that the error has to contain. The third case has only positive
  // counts, but 100000 * 100000 is ten billion cells, more than a 32-bit int can hold.
  for (const BadField& c : {BadField{R"({"type": "Field", "_count": [4, 0, 1]})", "_count"},
                            BadField{R"({"type": "Field", "_count": [4, 4]})", "_count"},
                            BadField{R"({"type": "Field", "_count": [100000, 100000, 1]})", "_count"},
                            BadField{R"({"type": "Field", "_size": [-1, 1, 1]})", "_size"},
                            BadField{R"({"type": "Field", "_offset": [-1, 0, 0]})", "_offset"},
                            BadField{R"({"type": "SquaredGrid", "_snappingMode": "Snapped"})", "_snappingMode"},
                            BadField{R"({"type": "SquaredGrid", "_collisionTestMask": [40]})", "_collisionTestMask"}}) {
    auto loaded = Load(c.json);
    EXPECT_FALSE(loaded.Ok()) << c.json;
    EXPECT_NE(loaded.Error.find(c.fragment), std::string::npos) << loaded.Error;
  }
}

// Empty text and a trailing bar yield no value, which differs from successfully parsing to
// Default. Spaces around the bar are accepted.
TEST(ReturningOptionTest, ParsesNamesAndCombinations) {
  EXPECT_EQ(Quarnel::Field::ParseReturningOption("Default"), Option::Default);
  EXPECT_EQ(Quarnel::Field::ParseReturningOption("Rounded"), Option::Rounded);
  EXPECT_EQ(Quarnel::Field::ParseReturningOption("Rounded | Clamped"), Option::Rounded | Option::Clamped);
  EXPECT_FALSE(Quarnel::Field::ParseReturningOption(""));
  EXPECT_FALSE(Quarnel::Field::ParseReturningOption("Clamped|"));
}

}  // namespace
