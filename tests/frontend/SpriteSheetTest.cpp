// Every procedural sprite drawn on one sheet (frontend-shots/sprites.png): each one
// must put visible pixels in its cell, and none may fall back to the placeholder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "frontend/sdl/FrontendApp.h"
#include "frontend/sdl/SpriteRecipe.h"

namespace frontendtest {
namespace {

// Six columns of 3.2 units span 19.2, just inside the 20 units a square view of orthographic size
// 10 shows. Subtracting 2.5 from the column centres each row: column 0 lies at x = -8 and column 5
// at x = 8.
constexpr int COLUMNS = 6;
constexpr float CELL = 3.2f;  // world units

TEST(SpriteSheetTest, EveryRecipePaintsItsCell) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  frontend::FrontendOptions options;
  options.window = {"sprites", 1000, 1000, true, false};
  options.screenshotDir = (std::filesystem::current_path() / "frontend-shots").string();
  frontend::FrontendApp app(options);
  ASSERT_TRUE(app.Open());
  // Created after Open, so warnings logged while opening are not counted, but before RenderFrame,
  // because the last check counts the warnings logged while drawing.
  engine::LogCapture logs;
  engine::Scene scene;
  auto& camera = scene.CreateGameObject("Camera").AddComponent<engine::Camera>();
  camera.orthographicSize = 10;
  camera.backgroundColor = {0.1f, 0.1f, 0.1f, 1};
  auto recipes = frontend::AllSpriteRecipes();
  std::vector<engine::Vec3> centres;
  for (size_t i = 0; i < recipes.size(); ++i) {
    engine::Vec3 centre{(static_cast<float>(i % COLUMNS) - 2.5f) * CELL, 8.4f - static_cast<float>(i / COLUMNS) * CELL, 0};
    auto& object = scene.CreateGameObject(recipes[i].name);
    object.transform().SetPosition(centre);
    object.transform().SetLocalScale({2, 2, 1});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = recipes[i].name;
    if (recipes[i].width != recipes[i].height) renderer.size = {2, 1};
    centres.push_back(centre);
  }
  app.RenderFrame(scene);
  app.SaveScreenshot("sprites");
  auto image = app.Capture();
  ASSERT_TRUE(image);
  for (size_t i = 0; i < centres.size(); ++i) {
    engine::Vec2 c = camera.WorldToScreenPoint(centres[i]);
    int lit = 0;
    // Counts the bright pixels of an 81x81 square around the sprite's centre. The background's
    // green is 0.1, below the 0.3 threshold, so an empty cell counts 0 and fails. Red and blue are
    // not looked at: a sprite without enough green would fail too.
    for (int dy = -40; dy <= 40; ++dy)
      for (int dx = -40; dx <= 40; ++dx) lit += image->At(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy).g > 0.3f;
    EXPECT_GT(lit, 100) << recipes[i].name;
  }
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace frontendtest
