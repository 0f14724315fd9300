/*
 * Ties the window, input, game clock and renderer into one loop and owns their lifetimes. Events
 * reach the scene first, then the game steps, and only then is the frame drawn, so a click shows
 * its effect in the same frame if a step is due. Screenshots are queued by name from the hook, the
 * game or F12 and written between drawing and presenting. Every way out of the loop passes through
 * the same shutdown steps.
 */
#include "frontend/sdl/FrontendApp.h"

#include <filesystem>

#include "engine/Log.h"
#include "frontend/sdl/SceneRenderer.h"

namespace frontend {

namespace {
constexpr Uint32 SOFTWARE_FRAME_MS = 16;  // ~60 frames a second without vsync
}

FrontendApp::FrontendApp(FrontendOptions options)
    : _options(std::move(options)), _clock(_options.fixedStep, _options.maxBacklog) {
  // Vsync would hold each frame back to the display's rate, which fast mode must not wait for.
  if (_options.fast) _options.window.vsync = false;
}

FrontendApp::~FrontendApp() {
  _renderer.reset();  // textures and fonts go before the renderer
  _window.reset();
}

bool FrontendApp::Open() {
  _window = Window::Open(_options.window);
  if (!_window) return false;
  _renderer = std::make_unique<SceneRenderer>(_window->Renderer(), _options.workers);
  _probe.SetWindow(_window.get());
  engine::Log::Info(false, "FrontendApp", "Renderer " + _window->RendererName());
  return true;
}

int FrontendApp::Run(GameHost& host) {
  if (!_window && !Open()) return 1;
  // Restarted here so that time spent opening the window or loading is not counted as game time.
  _lastCounter = SDL_GetPerformanceCounter();
  while (!_quit && !host.WantsQuit()) {
    Uint64 frameStart = SDL_GetTicks64();
    Uint64 counter = SDL_GetPerformanceCounter();
    // Zero marks the first frame, which has no earlier one to measure from.
    if (_lastFrameCounter != 0)
      _probe.FrameDone(static_cast<double>(counter - _lastFrameCounter) / static_cast<double>(SDL_GetPerformanceFrequency()));
    _lastFrameCounter = counter;
    PumpEvents(host.GetScene());
    if (_input.QuitRequested()) break;
    StepGame(host, DueSteps());
    ++_frame;
    if (_frameHook) _frameHook(*this, host, _frame);
    RenderFrame(host.GetScene());
    // Taken after drawing and saved on the next line, so F12 captures the frame just drawn.
    if (_input.TakeScreenshotRequest()) RequestScreenshot("shot-" + std::to_string(_frame));
    SaveRequestedShots();
    // Must follow the saving: the back buffer's content is undefined once it has been presented.
    Present();
    // Checked after presenting, so the last frame is still shown and its screenshots are written.
    if (_options.maxFrames > 0 && _frame >= _options.maxFrames) break;
    if (_frame == 1) PaintArtInBackground();
    if (!_options.fast && !_options.window.vsync) {
      // Sleeps only for what is left of the frame: 5 ms of work leaves 11 ms, while 16 ms or more
      // leaves none.
      Uint64 spent = SDL_GetTicks64() - frameStart;
      if (spent < SOFTWARE_FRAME_MS) SDL_Delay(static_cast<Uint32>(SOFTWARE_FRAME_MS - spent));
    }
  }
  if (_renderer) _renderer->Sprites().StopBackground();  // quitting: no art for frames to come
  // Comes before the pause, so the host can finish its frames before the scene is told to save.
  host.OnLoopEnded();
  host.GetScene().SetApplicationPaused(true);
  return 0;
}

int FrontendApp::DueSteps() {
  Uint64 now = SDL_GetPerformanceCounter();
  double seconds = static_cast<double>(now - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  // Moved on in fast mode too, where the measured time is ignored and one step is always due.
  _lastCounter = now;
  return _options.fast ? 1 : _clock.Add(seconds);
}

void FrontendApp::StepGame(GameHost& host, int steps) {
  for (int i = 0; i < steps && !host.WantsQuit(); ++i) {
    host.Step(_clock.Step());
    if (!_requestedShots.empty()) return;  // the banked time waits for the next drawn frame
  }
}

void FrontendApp::PumpEvents(engine::Scene& scene) {
  OutputGeometry geometry = _window->Geometry();
  SceneRenderer::FitScene(scene, geometry.viewport);  // hit tests below need the canvases' sizes
  SDL_Event event;
  while (SDL_PollEvent(&event)) _input.Handle(event, scene, geometry);
  bool paused = false;
  if (_input.TakePauseChange(paused)) scene.SetApplicationPaused(paused);
}

void FrontendApp::RenderFrame(engine::Scene& scene) {
  // Open creates the renderer after the window, so a renderer here implies a window to ask for the
  // viewport.
  if (_renderer) _renderer->Render(scene, _window->CurrentViewport());
}

std::optional<Image> FrontendApp::Capture() {
  if (!_window) return std::nullopt;
  return CaptureRenderer(_window->Renderer());
}

std::optional<std::string> FrontendApp::SaveScreenshot(const std::string& name) {
  auto image = Capture();
  if (!image) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(_options.screenshotDir, error);
  std::string path = (std::filesystem::path(_options.screenshotDir) / (SafeShotName(name) + ".png")).string();
  if (!WritePng(*image, path)) return std::nullopt;
  engine::Log::Info(true, "FrontendApp", "Saved " + path);
  return path;
}

void FrontendApp::SaveRequestedShots() {
  for (const auto& name : _requestedShots) SaveScreenshot(name);
  _requestedShots.clear();
}

void FrontendApp::PaintArtInBackground() {
  if (_renderer) _renderer->Sprites().PaintInBackground();
}

void FrontendApp::WaitForArt() {
  if (_renderer) _renderer->Sprites().WaitForBackground();
}

void FrontendApp::Present() {
  if (_window) SDL_RenderPresent(_window->Renderer());
}

}  // namespace frontend
