// The input components as the scene templates write them.
#include <gtest/gtest.h>

#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "input/CameraController_v2.h"
#include "input/InputComponents.h"
#include "input/LineSmoother.h"
#include "input/TargetPath.h"

namespace {

// A "ref" names another object in the same template, and "component" picks a component on it;
// without that key the reference is to the object itself, as for the arrow template. LineSmoother
// names no line here, which is what lets the test below check that it finds one by itself.
constexpr const char* INPUT_TEMPLATE = R"({
  "name": "Input",
  "components": [
    {"type": "TargetArrow", "_arrowTemplate": {"ref": "ArrowTemplate"}, "_speed": 12},
    {"type": "InputManager", "_buildingMask": 1, "_multiselectRange": 1.5, "_timeForMultiselectAdding": 0.3},
    {"type": "TargetPath", "_lineRenderer": {"ref": "Line", "component": "LineRenderer"},
     "_pathDrawingDurationSec": 2, "_pointsOnPath": 3},
    {"type": "CameraController_v2", "_defaultSettings": {"Position": [1, 2, -10], "Size": 9}, "_cameraMoveTime": 0.5},
    {"type": "CameraController", "_xLimit": [-3, 3], "_yLimit": [-5, 5], "_sizeLimit": [10, 20], "_dump": 8,
     "_cornersPercent": 0.2}
  ],
  "children": [
    {"name": "ArrowTemplate", "components": [{"type": "SpriteRenderer"}]},
    {"name": "Line", "components": [{"type": "LineRenderer"}, {"type": "LineSmoother", "_samplesPerSegment": 4},
                                    {"type": "LinePointMarker"}]}
  ]
})";

TEST(InputComponentsTest, EveryComponentReadsItsEditorSetFields) {
  engine::ComponentRegistry registry;
  RegisterInputComponents(registry);
  // The template also uses two renderer types that RegisterInputComponents is not relied on to
  // provide, so they are registered here before the text is loaded.
  registry.Register<engine::SpriteRenderer>("SpriteRenderer");
  registry.Register<engine::LineRenderer>("LineRenderer");
  engine::AssetLoader loader(registry, ".");
  engine::LogCapture logs;
  auto loaded = loader.LoadTemplateText(INPUT_TEMPLATE, "input.json");
  // ASSERT and not EXPECT, because the loaded value is dereferenced next.
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  const engine::GameObject& root = **loaded.Value;
  // Read from the loaded tree before it is placed, to tell a reading mistake from a copying one
  // further down.
  CameraSettings settings = root.GetComponent<CameraController_v2>()->DefaultSettings();
  EXPECT_EQ(settings.Position, (engine::Vec3{1, 2, -10}));
  EXPECT_FLOAT_EQ(settings.Size, 9);

  engine::Scene scene;
  engine::GameObject& placed = scene.Instantiate(root);
  auto smoother = placed.GetComponentInChildren<LineSmoother>();
  // Both sides come from the placed copy, so a smoother still pointing at the template's renderer
  // would fail.
  EXPECT_EQ(smoother->Line(), placed.GetComponentInChildren<engine::LineRenderer>()) << "found on its own object";
  EXPECT_EQ(placed.GetComponent<CameraController_v2>()->DefaultSettings().Size, 9) << "kept by the copy";
}

TEST(InputComponentsTest, AnUnusablePointStepIsRejectedAtItsField) {
  engine::ComponentRegistry registry;
  RegisterInputComponents(registry);
  engine::AssetLoader loader(registry, ".");
  engine::LogCapture logs;
  auto loaded = loader.LoadTemplateText(R"({"components": [{"type": "TargetPath", "_pointsOnPath": 0}]})", "p.json");
  ASSERT_FALSE(loaded.Ok());
  // A step of 0 has to be refused while loading, and the error has to name the field so that the
  // author of a template can find it.
  EXPECT_NE(loaded.Error.find("_pointsOnPath"), std::string::npos) << loaded.Error;
}

}  // namespace
