// Window events into the engine's fingers and keys, and the game loop around a host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UICanvas.h"
#include "engine/UIRectTransform.h"
#include "frontend/sdl/FrontendApp.h"
#include "frontend/sdl/InputFeeder.h"
#include "frontend/sdl/SceneRenderer.h"

namespace frontendtest {
namespace {

using engine::Vec2;

// Positions are window coordinates, so they include the bar above the viewport. The type decides
// whether this is a press or a release; the left button is the one used.
SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives touch positions as fractions of the window, not as pixels. In the 540x1200 window
// (0.5, 0.5) is pixel (270, 600), and taking off the 120 bar gives (270, 480) in the viewport.
SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A 540x1200 window (bars of 120 above and below) showing a button at the top left.
class InputFeederTest : public ::testing::Test {
 protected:
  // The geometry has to be filled in before FitScene, which takes its viewport. The canvas then
  // shows two units per pixel, which is why a 200 unit button covers 100 pixels.
  InputFeederTest() {
    auto& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::RectTransform>();
    auto& rect = canvasObject.CreateChild("Button").AddComponent<engine::RectTransform>();
    rect.Place({0, 1}, {0, 0}, {200, 200});  // viewport pixels 0..100 x 0..100
    rect.gameObject().AddComponent<engine::UIButton>();
    geometry.viewport = frontend::Viewport::Fit(540, 1200);
    geometry.outputSize = {540, 1200};
    frontend::SceneRenderer::FitScene(scene, geometry.viewport);
  }
  void Send(const SDL_Event& e) { feeder.Handle(e, scene, geometry); }
  // Events sent since the last call take effect in this one step. The result refers to the scene's
  // own list, so the tests copy it before they send more events and step again.
  const std::vector<engine::Finger>& Frame() {
    scene.Step(0.016f);
    return scene.input().Fingers();
  }

  engine::Scene scene;
  frontend::OutputGeometry geometry;
  frontend::InputFeeder feeder;
};

// The bar of 120 comes off y: window y 170 becomes 50, on the button, and 620 becomes 500, well
// away from it. The lifted finger is reported for one frame with its up flag and is gone in the
// next.
TEST_F(InputFeederTest, TheMouseIsFingerZeroInViewportPixelsAndKnowsTheUI) {
  Send(MouseMotion(50, 170));  // no button: no finger
  EXPECT_TRUE(Frame().empty());
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 170));
  auto fingers = Frame();
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_EQ(fingers[0].index, 0);
  EXPECT_TRUE(fingers[0].down);
  EXPECT_EQ(fingers[0].screenPosition, (Vec2{50, 50}));
  EXPECT_TRUE(fingers[0].isOverUI);
  Send(MouseMotion(300, 620));
  fingers = Frame();
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_FALSE(fingers[0].down);
  EXPECT_FALSE(fingers[0].isOverUI);
  EXPECT_EQ(fingers[0].screenPosition, (Vec2{300, 500}));
  Send(MouseButton(SDL_MOUSEBUTTONUP, 300, 620));
  fingers = Frame();
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_TRUE(fingers[0].up);
  EXPECT_TRUE(Frame().empty());
}

// The scale is applied before the bar is taken off: (25, 85) times 2 is (50, 170), and 170 - 120
// leaves y at 50. The other order would give a negative y.
TEST_F(InputFeederTest, HiDpiPointsAreScaledToRendererPixels) {
  geometry.outputScale = {2, 2};
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 25, 85));
  EXPECT_EQ(Frame().at(0).screenPosition, (Vec2{50, 50}));
}

TEST_F(InputFeederTest, TheFirstTouchIsFingerZeroAndOthersAreIgnored) {
  Send(Touch(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  Send(Touch(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
  Send(Touch(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
  auto fingers = Frame();
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_EQ(fingers[0].screenPosition, (Vec2{270, 480}));
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 620));  // the mouse is another pointer
  fingers = Frame();
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_FALSE(fingers[0].down);
  EXPECT_EQ(fingers[0].screenPosition, (Vec2{270, 480}));
  Send(Touch(SDL_FINGERUP, 7, 0.5f, 0.5f));
  EXPECT_TRUE(Frame().at(0).up);
}

TEST_F(InputFeederTest, KeysGoOnByNameAndTheWindowReportsPauseAndQuit) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_w;
  Send(key);
  // The same event is reused with another key, so if the repeat were taken as a press, L would
  // show up beside W in the frame that follows.
  key.key.repeat = 1;
  key.key.keysym.sym = SDLK_l;
  Send(key);  // auto-repeat is not a new press
  Frame();
  EXPECT_TRUE(scene.input().GetKeyDown("W"));
  EXPECT_FALSE(scene.input().GetKeyDown("L"));
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Send(window);
  bool paused = false;
  EXPECT_TRUE(feeder.TakePauseChange(paused));
  EXPECT_TRUE(paused);
  EXPECT_FALSE(feeder.TakePauseChange(paused));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  EXPECT_TRUE(feeder.QuitRequested());
}

// Keeps the pause calls in order, so a test can check both how many came and which state each one
// told.
class PauseProbe : public engine::ComponentT<PauseProbe> {
 public:
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  std::vector<bool> pauses;
};

class FakeHost : public frontend::GameHost {
 public:
  engine::Scene& GetScene() override { return scene; }
  void Step(float dt) override {
    steps.push_back(dt);
    scene.Step(dt);
  }
  // Counts the steps since the host was made, not since the current Run began. The default of 1000
  // is a backstop that ends the loop if nothing else stops it.
  bool WantsQuit() override { return static_cast<int>(steps.size()) >= quitAfter; }
  void OnLoopEnded() override { ++loopEnds; }
  engine::Scene scene;
  std::vector<float> steps;
  int quitAfter = 1000;
  int loopEnds = 0;
};

// The dummy driver has to be in the environment before a FrontendApp is built from these options;
// the last argument of setenv replaces any value already set there. Together with the software
// renderer it lets the loop run without a display.
frontend::FrontendOptions FastOptions() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  frontend::FrontendOptions options;
  options.window.software = true;
  options.fast = true;
  options.fixedStep = 0.02f;
  options.screenshotDir = (std::filesystem::current_path() / "frontend-shots").string();
  return options;
}

TEST(FrontendAppTest, FastModeStepsByTheFixedStepAndTakesScriptedShots) {
  auto options = FastOptions();
  options.maxFrames = 3;
  std::filesystem::remove(std::filesystem::path(options.screenshotDir) / "loop-frame-2.png");
  frontend::FrontendApp app(options);
  FakeHost host;
  auto& probe = host.scene.CreateGameObject("Probe").AddComponent<PauseProbe>();
  // The shot is asked for by a name with spaces, which become underscores in the file name.
  app.SetFrameHook([](frontend::FrontendApp& a, frontend::GameHost&, int frame) {
    if (frame == 2) a.RequestScreenshot("loop frame 2");
  });
  EXPECT_EQ(app.Run(host), 0);
  EXPECT_EQ(host.steps, (std::vector<float>{0.02f, 0.02f, 0.02f}));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(options.screenshotDir) / "loop_frame_2.png"));
  EXPECT_EQ(probe.pauses, (std::vector<bool>{true})) << "told it is paused before the loop ends, so it can save";
  EXPECT_EQ(host.loopEnds, 1) << "the host closes its frames (a recording) once";
}

// Both runs share one app and one host, so the four steps of the first run still count in the
// second. Two more steps bring the total to 6, which means the frame numbers given to the hook
// must carry on across Run calls too.
TEST(FrontendAppTest, StopsWhenTheGameWantsToOrTheWindowCloses) {
  frontend::FrontendApp app(FastOptions());
  FakeHost host;
  host.quitAfter = 4;
  EXPECT_EQ(app.Run(host), 0);
  EXPECT_EQ(host.steps.size(), 4u);
  // Four steps are already recorded, so with the old limit WantsQuit would stay true and the
  // second run would end before the hook could push its quit event.
  host.quitAfter = 1000;
  app.SetFrameHook([](frontend::FrontendApp&, frontend::GameHost&, int frame) {
    if (frame == 6) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  EXPECT_EQ(app.Run(host), 0);
  EXPECT_EQ(host.steps.size(), 6u) << "no step after the window asked to close";
}

}  // namespace
}  // namespace frontendtest
