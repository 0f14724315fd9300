// Draws scenes with SDL's dummy video driver and the software renderer (no display
// needed), saves the frames as PNG next to the test binary, and checks pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "FrontendTestScene.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/UICanvas.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "engine/threads/ThreadWorkerPool.h"
#include "frontend/sdl/FrontendApp.h"

namespace frontendtest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using frontend::FrontendApp;
using frontend::FrontendOptions;

constexpr float TOLERANCE = 0.04f;

// Compares red, green and blue but not alpha. The default tolerance of 0.04 is about 10 of 255
// levels in each channel.
bool Near(Color a, Color b, float tolerance = TOLERANCE) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) { return fmt::format("({:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b); }

FrontendOptions HeadlessOptions(int width = 540, int height = 960) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  FrontendOptions options;
  options.window.width = width;
  options.window.height = height;
  options.window.software = true;
  options.screenshotDir = (std::filesystem::current_path() / "frontend-shots").string();
  return options;
}

class FrontendRenderTest : public ::testing::Test {
 protected:
  // Calling it again replaces the app; the new one is built before the old one is destroyed. A
  // failed assertion here returns only from Open, and the test body goes on. The workers are
  // borrowed and must outlive the app.
  void Open(int width = 540, int height = 960, engine::WorkerPool* workers = nullptr) {
    FrontendOptions options = HeadlessOptions(width, height);
    options.workers = workers;
    app = std::make_unique<FrontendApp>(options);
    ASSERT_TRUE(app->Open());
  }
  // Saving and capturing come before Present, because SDL does not keep the back buffer's contents
  // once it is presented. If the capture fails the result is an empty image, so callers check its
  // size or data before they trust a comparison.
  frontend::Image Draw(const std::string& shotName) {
    app->RenderFrame(scene);
    auto path = app->SaveScreenshot(shotName);
    EXPECT_TRUE(path && std::filesystem::exists(*path));
    auto image = app->Capture();
    app->Present();
    return image ? *image : frontend::Image{};
  }
  // The scene must already hold a camera, since the pointer found here is used without a check.
  Vec2 ToScreen(Vec3 world) { return scene.FindObjectOfType<engine::Camera>()->WorldToScreenPoint(world); }
  Color WorldPixel(const frontend::Image& image, Vec3 world) {
    Vec2 p = ToScreen(world);
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  // Declared before the app, so the app is destroyed first when the fixture goes away.
  engine::Scene scene;
  std::unique_ptr<FrontendApp> app;
};

TEST_F(FrontendRenderTest, BattleSceneShowsOwnersColoursTheHudAndTheButton) {
  Open();
  TestScene layout = BuildBattleScene(scene);
  frontend::Image image = Draw("battle");
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  EXPECT_TRUE(Near(image.At(3, 700), BACKGROUND)) << Describe(image.At(3, 700));
  // The owner's disc shows around the building picture.
  Vec3 rim{layout.buildingRadius * 0.8f, 0, 0};
  // The picture is scaled to 0.75 of the disc, so a point at 0.8 of the radius lies past the
  // picture's side but still on the disc. The human building is sampled to its right and the bot's
  // to its left.
  EXPECT_TRUE(Near(WorldPixel(image, layout.humanBuilding + rim), HUMAN)) << Describe(WorldPixel(image, layout.humanBuilding + rim));
  EXPECT_TRUE(Near(WorldPixel(image, layout.botBuilding - rim), BOT)) << Describe(WorldPixel(image, layout.botBuilding - rim));
  EXPECT_TRUE(Near(WorldPixel(image, layout.neutralBuilding + rim), NEUTRAL));
  // The building picture is tinted darker than the disc.
  Vec3 wall{0.25f * layout.buildingRadius, 0.4f * layout.buildingRadius, 0};
  EXPECT_TRUE(Near(WorldPixel(image, layout.humanBuilding + wall), HUMAN_DARK, 0.08f))
      << Describe(WorldPixel(image, layout.humanBuilding + wall));
  // Forces bar: 30 : 10 : 20 across 960 units at the top (half scale on screen).
  EXPECT_TRUE(Near(image.At(60, 29), HUMAN)) << Describe(image.At(60, 29));
  // On screen the bar runs from x 30 to 510. After the human and neutral segments and two gaps of
  // 2 pixels, the bot segment starts at about 351, so 470 lies inside it, and so does the whole
  // stretch from 352 to 499 scanned for hairlines below.
  EXPECT_TRUE(Near(image.At(470, 29), BOT)) << Describe(image.At(470, 29));
  // The play button's body, below its label.
  EXPECT_TRUE(Near(image.At(165, 850), BUTTON, 0.06f)) << Describe(image.At(165, 850));
  // No hairline between the cells of a sliced bar.
  for (int x = 352; x < 500; ++x) EXPECT_TRUE(Near(image.At(x, 29), BOT)) << "x " << x << Describe(image.At(x, 29));
}

// Sprites painted in the background by workers are the very pixels painted on demand.
TEST_F(FrontendRenderTest, ArtPaintedByWorkersIsTheArtPaintedInPlace) {
  Open();
  BuildBattleScene(scene);
  frontend::Image inPlace = Draw("battle-in-place");
  // The pool is local to the test while the app is a fixture member. Without the reset at the end,
  // the app would outlive the pool it was given.
  engine::ThreadWorkerPool workers(3);
  // The scene is left as it was, so the two frames can differ only through how the art was
  // painted.
  Open(540, 960, &workers);
  app->PaintArtInBackground();
  app->WaitForArt();
  frontend::Image painted = Draw("battle-by-workers");
  // Two failed captures would both be empty and compare equal, so this has to be checked first.
  ASSERT_FALSE(inPlace.rgba.empty());
  EXPECT_TRUE(inPlace.rgba == painted.rgba);
  app.reset();  // the library goes first; workers still painting finish on their own
}

TEST_F(FrontendRenderTest, TextIsDrawnInsideItsBox) {
  Open();
  GameObject& cameraObject = scene.CreateGameObject("Camera");
  cameraObject.AddComponent<engine::Camera>().backgroundColor = Color{0, 0, 0, 1};
  GameObject& canvas = scene.CreateGameObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>();
  auto& rect = canvas.CreateChild("Caption").AddComponent<engine::RectTransform>();
  rect.Place({0.5f, 0.5f}, {0, 0}, {400, 100});  // screen 170..370 x 455..505
  auto& text = rect.gameObject().AddComponent<engine::UIText>();
  text.text = "A CAPTION MUCH TOO LONG FOR ITS BOX";
  text.fontSize = 80;
  text.autoSize = true;
  text.fontSizeMin = 10;
  frontend::Image image = Draw("text-fit");
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // White text on black: pixels under half brightness are background or faint edges and are
      // not counted. The box test allows 2 pixels of slack on each side, and the minimum of 200
      // bright pixels keeps an empty frame from passing.
      if (image.At(x, y).r < 0.5f) continue;
      bool inBox = x >= 168 && x <= 372 && y >= 453 && y <= 507;
      (inBox ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
}

TEST_F(FrontendRenderTest, AnUnknownSpriteIsACheckerboardReportedOnce) {
  Open();
  // Has to be in place before the first draw. Two objects with the same missing sprite, drawn in
  // two frames, must still give a single warning.
  engine::LogCapture logs;
  GameObject& cameraObject = scene.CreateGameObject("Camera");
  cameraObject.AddComponent<engine::Camera>();
  for (float x : {-1.f, 1.f}) {
    GameObject& thing = scene.CreateGameObject("Thing");
    thing.transform().SetPosition({x, 0, 0});
    thing.transform().SetLocalScale({1.5f, 1.5f, 1});
    thing.AddComponent<engine::SpriteRenderer>().sprite = "building/spaceship";
  }
  frontend::Image image = Draw("unknown-sprite");
  Draw("unknown-sprite-again");
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "[SpriteLibrary] No sprite named \"building/spaceship\""));
  int magenta = 0;
  Vec2 c = ToScreen({-1, 0, 0});
  for (int dy = -40; dy <= 40; ++dy)
    for (int dx = -40; dx <= 40; ++dx)
      magenta += Near(image.At(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy), {1, 0, 1, 1}) ? 1 : 0;
  // The loops visit 81 x 81 = 6561 pixels. Magenta fills only part of a checkerboard, so the limit
  // is set well below half of that.
  EXPECT_GT(magenta, 1500);
}

TEST_F(FrontendRenderTest, AWideWindowGetsBarsBeyondSixteenByNine) {
  // At a height of 400, 16:9 allows a width of 400 * 16 / 9, or 711. The other 489 pixels are
  // split into bars of about 244, so x 10 falls in a bar and x 600 in the picture.
  Open(1200, 400);  // 3:1
  GameObject& cameraObject = scene.CreateGameObject("Camera");
  cameraObject.AddComponent<engine::Camera>().backgroundColor = Color{1, 1, 1, 1};
  frontend::Image image = Draw("letterbox");
  ASSERT_EQ(image.width, 1200);
  EXPECT_TRUE(Near(image.At(600, 200), {1, 1, 1, 1}));
  EXPECT_LT(image.At(10, 200).r, 0.1f) << "a bar at the side";
  EXPECT_EQ(scene.FindObjectOfType<engine::Camera>()->ScreenSize(), (Vec2{711, 400}));
}

}  // namespace
}  // namespace frontendtest
