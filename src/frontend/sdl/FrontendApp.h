#pragma once
// The window's game loop. Each drawn frame: fit the camera and canvases to the
// viewport, feed the window's events to the input, advance the game by as many whole
// fixed steps as the wall clock has banked (none, one or several: StepAccumulator,
// capped so a stall does not fast-forward the battle), draw, take any requested
// screenshots, present. Drawing follows the display; the game only ever sees the
// fixed step, so what is played in the window replays headless frame for frame.
// Inside one step the frame runs in the order written in engine/Scene.h. --fast
// takes exactly one step per drawn frame with no waiting, so a scripted run plays as
// quickly as the machine draws.
//
//   FrontendApp app(options);
//   if (!app.Open()) return 1;
//   return app.Run(host);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/WorkerPool.h"
#include "frontend/sdl/GameHost.h"
#include "frontend/sdl/InputFeeder.h"
#include "frontend/sdl/Screenshot.h"
#include "frontend/sdl/SdlPerformanceProbe.h"
#include "frontend/sdl/StepAccumulator.h"
#include "frontend/sdl/Window.h"

namespace frontend {

class SceneRenderer;

struct FrontendOptions {
  WindowOptions window;
  bool fast = false;              // fixed steps, no sleeping, no vsync
  float fixedStep = 1.f / 60.f;   // seconds of game time per step, always
  float maxBacklog = 0.25f;       // most real time banked for steps; beyond it, time is dropped
  int maxFrames = 0;              // > 0: stop after this many frames
  std::string screenshotDir = ".";
  engine::WorkerPool* workers = nullptr;  // paints the art side by side after the first frame when given
};

class FrontendApp {
 public:
  explicit FrontendApp(FrontendOptions options);
  ~FrontendApp();
  FrontendApp(const FrontendApp&) = delete;
  FrontendApp& operator=(const FrontendApp&) = delete;

  // Opens the window; false (logged) when there is no display.
  bool Open();
  // Plays until the window closes, the game wants to quit or maxFrames is reached.
  // The scene is told it is paused before Run returns, so it can save.
  int Run(GameHost& host);

  // Called every frame after the game stepped and before drawing (scripted shots).
  using FrameHook = std::function<void(FrontendApp& app, GameHost& host, int frame)>;
  void SetFrameHook(FrameHook hook) { _frameHook = std::move(hook); }
  // Saved as <screenshotDir>/<name>.png once the next frame is drawn.
  void RequestScreenshot(const std::string& name) { _requestedShots.push_back(name); }
  void Quit() { _quit = true; }
  int FrameCount() const { return _frame; }

  // One frame without stepping, for tools and tests: draw, read back, save.
  void RenderFrame(engine::Scene& scene);
  std::optional<Image> Capture();
  std::optional<std::string> SaveScreenshot(const std::string& name);
  void Present();
  // Hands the art not drawn yet to the workers; the loop does so once the first frame is
  // shown (which draws only a few sprites, painted in place), so the start has the cores.
  void PaintArtInBackground();
  // Blocks until the workers have painted the art handed to them; for tests and tools.
  void WaitForArt();
  const Window* GetWindow() const { return _window.get(); }
  // The frame timings and device facts the game's performance overlay shows.
  engine::PerformanceProbe& Probe() { return _probe; }

 private:
  // How many steps are due this drawn frame.
  int DueSteps();
  // Steps the game; stops early once a screenshot is asked for, so it shows that step.
  void StepGame(GameHost& host, int steps);
  void PumpEvents(engine::Scene& scene);
  void SaveRequestedShots();

  FrontendOptions _options;
  std::unique_ptr<Window> _window;
  std::unique_ptr<SceneRenderer> _renderer;
  InputFeeder _input;
  SdlPerformanceProbe _probe;
  Uint64 _lastFrameCounter = 0;
  FrameHook _frameHook;
  std::vector<std::string> _requestedShots;
  StepAccumulator _clock;
  uint64_t _lastCounter = 0;
  int _frame = 0;
  bool _quit = false;
};

}  // namespace frontend
