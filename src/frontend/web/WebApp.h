#pragma once
// The page's game loop, one call per animation frame: size the drawing buffer to the
// canvas at the device's pixel ratio (up to a cap, see RenderRatio), feed the queued
// touches, step the game by the time since the last frame (capped, so a stall does not
// fast-forward the battle), draw, then give a bot decision in progress what is left of
// the frame's budget (the page has no threads: the scene's pool spreads a decision's
// slices over frames). Keeps the last frames' work times for the benchmark page.
#include <memory>
#include <vector>

#include "engine/SerialWorkerPool.h"
#include "frontend/web/WebHost.h"
#include "frontend/web/WebInput.h"
#include "frontend/web/WebRenderer.h"

namespace webfront {

struct FrameTimes {
  std::vector<float> stepMs;    // game step
  std::vector<float> totalMs;   // input, step and draw
  std::vector<int> textUploads;  // texts drawn into new textures, so far
  std::vector<float> textMs;     // the time that took, so far
};

class WebApp {
 public:
  // A software rasteriser (a browser without a usable GPU) pays for every pixel: it draws
  // at most this many pixels per CSS pixel (see docs/performance.md for the figures).
  static constexpr float SOFTWARE_RENDER_RATIO = 1.5f;

  // False (logged) when the page has no WebGL 2.
  bool Open(const char* canvasSelector, std::vector<SpriteArt> art, SpriteBank::AliasResolver aliases);
  // Starts the browser's frame loop; returns at once.
  void Run(WebHost& host);
  void Frame();

  FrameTimes& Times() { return _times; }
  // Viewport pixels (the engine's screen) to CSS pixels of the canvas, for the debug hook.
  engine::Vec2 ToPage(engine::Vec2 screen) const {
    return {(screen.x + static_cast<float>(_viewport.x)) / _ratio, (screen.y + static_cast<float>(_viewport.y)) / _ratio};
  }
  int FrameCount() const { return _frame; }
  // The drawing buffer's pixels per CSS pixel: the device's, capped by the page's
  // `Module.tarvoRenderRatio` or else, on a software rasteriser, SOFTWARE_RENDER_RATIO;
  // the browser scales the canvas up.
  static float RenderRatio(float deviceRatio, float pageCap, bool software);

 private:
  void FitBuffer();
  const char* _canvas = "#canvas";
  std::unique_ptr<WebRenderer> _renderer;
  WebInput _input;
  WebHost* _host = nullptr;
  WebViewport _viewport;
  int _bufferWidth = 1, _bufferHeight = 1;
  float _ratio = 1;
  bool _software = false;
  double _lastMs = 0;
  int _frame = 0;
  FrameTimes _times;
  engine::SerialWorkerPool _workers;  // the scene's, set in Run
};

}  // namespace webfront
