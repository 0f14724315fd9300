/*
 * Runs the game in a browser page. Open creates the WebGL 2 context, renderer and input; Run then
 * hands Frame to the browser's animation loop and returns. Each frame sizes the buffer, feeds
 * input, steps the host, renders, and spends leftover time on worker slices before noting its
 * timings. The loop keeps plain pointers to this object and the host, so both must outlive it.
 */
#include "frontend/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Log.h"

namespace webfront {

namespace {
// After a long gap, such as five seconds in a hidden tab, the game advances by 100 ms only.
constexpr double MAX_STEP_MS = 100;
// Ten minutes at 60 frames a second. Recording then stops and the earliest frames are kept.
constexpr size_t KEPT_FRAMES = 36000;
// Work a frame may take before waiting slices go to the next one (a frame is 16.7 ms).
constexpr double SLICE_UNTIL_MS = 8;

void FrameCallback(void* app) { static_cast<WebApp*>(app)->Frame(); }

// A missing or non-numeric setting ends up as 0, which RenderRatio takes as no cap.
EM_JS(double, tarvo_render_ratio_cap, (), { return Number(Module.tarvoRenderRatio) || 0; });

// 1 when the current context rasterises in software (SwiftShader, llvmpipe).
EM_JS(int, tarvo_gl_is_software, (), {
  var info = GLctx.getExtension('WEBGL_debug_renderer_info');
  var name = String(GLctx.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : GLctx.RENDERER));
  return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 1 : 0;
});
}  // namespace

float WebApp::RenderRatio(float deviceRatio, float pageCap, bool software) {
  float ratio = deviceRatio > 0 ? deviceRatio : 1.f;
  // A page cap replaces the software limit instead of adding to it, and counts as 4 at most.
  // Device ratio 3 with cap 2 gives 2; with cap 6 it stays 3.
  if (pageCap > 0) ratio = std::min(ratio, std::min(pageCap, 4.f));
  else if (software) ratio = std::min(ratio, SOFTWARE_RENDER_RATIO);
  // The floor is applied last, so it also overrides a cap below 0.5.
  return std::max(0.5f, ratio);
}

bool WebApp::Open(const char* canvas, std::vector<SpriteArt> art, SpriteBank::AliasResolver aliases) {
  _canvas = canvas;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_FALSE;  // the sprites carry their own smooth edges
  attributes.preserveDrawingBuffer = EM_FALSE;
  // Sprites are drawn in order: no depth or stencil buffer to allocate and clear each frame.
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attributes);
  if (context <= 0) {
    engine::Log::Error("WebApp", "This browser offers no WebGL 2 context");
    return false;
  }
  // The software check reads its answer from the current context, so this comes before it.
  emscripten_webgl_make_context_current(context);
  _software = tarvo_gl_is_software() == 1;
  if (_software)
    engine::Log::Info(true, "WebApp", fmt::format("Software GL: drawing at up to {} pixels per CSS pixel", SOFTWARE_RENDER_RATIO));
  _renderer = std::make_unique<WebRenderer>(std::move(art), std::move(aliases));
  _input.Attach(canvas);
  return true;
}

void WebApp::Run(WebHost& host) {
  _host = &host;
  _workers.SetSliceAcrossFrames(true);
  host.GetScene().SetWorkers(_workers);
  // Starts the clock here, so the first frame does not count loading time as a step.
  _lastMs = emscripten_get_now();
  // A rate of 0 follows the browser's animation frames, and EM_FALSE lets this call return.
  emscripten_set_main_loop_arg(FrameCallback, this, 0, EM_FALSE);
}

void WebApp::FitBuffer() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(_canvas, &cssWidth, &cssHeight);
  _ratio = RenderRatio(static_cast<float>(emscripten_get_device_pixel_ratio()),
                       static_cast<float>(tarvo_render_ratio_cap()), _software);
  // At least one pixel, even when the page has collapsed the canvas. 390 CSS pixels at ratio 2
  // give 780.
  int width = std::max(1, static_cast<int>(std::lround(cssWidth * _ratio)));
  int height = std::max(1, static_cast<int>(std::lround(cssHeight * _ratio)));
  // Setting a canvas size clears and reallocates its buffer even when the numbers are the same, so
  // it is done only on a change.
  if (width != _bufferWidth || height != _bufferHeight) {
    emscripten_set_canvas_element_size(_canvas, width, height);
    _bufferWidth = width;
    _bufferHeight = height;
  }
  _viewport = WebViewport::Fit(_bufferWidth, _bufferHeight);
}

void WebApp::Frame() {
  if (!_host || !_renderer) return;
  double start = emscripten_get_now();
  engine::Scene& scene = _host->GetScene();
  // Comes first because the input below converts positions with the ratio and viewport set here.
  FitBuffer();
  WebRenderer::FitScene(scene, _viewport);  // hit tests need the canvases' sizes
  _input.Feed(scene, _ratio, {static_cast<float>(_viewport.x), static_cast<float>(_viewport.y)});
  bool paused = false;
  if (_input.TakePauseChange(paused)) scene.SetApplicationPaused(paused);
  // The lower bound keeps a clock that steps back from running the game backwards.
  double dt = std::clamp(start - _lastMs, 0.0, MAX_STEP_MS);
  _lastMs = start;
  double stepStart = emscripten_get_now();
  _host->Step(static_cast<float>(dt / 1000.0));
  double stepEnd = emscripten_get_now();
  // The scene is fetched anew, so if the host changed it during Step the new one is drawn.
  _renderer->Render(_host->GetScene(), _viewport, _bufferWidth, _bufferHeight);
  // The limit counts from the start of the frame: 5 ms of step and drawing leave 3 ms for slices.
  // They run after drawing and are included in totalMs.
  _workers.RunSlices([start] { return emscripten_get_now() - start < SLICE_UNTIL_MS; });
  double end = emscripten_get_now();
  if (_times.totalMs.size() < KEPT_FRAMES) {
    _times.stepMs.push_back(static_cast<float>(stepEnd - stepStart));
    _times.totalMs.push_back(static_cast<float>(end - start));
    // Running totals since the start, not per-frame counts; subtract neighbouring entries to get
    // one frame's share.
    _times.textUploads.push_back(_renderer->Texts().Uploads());
    _times.textMs.push_back(static_cast<float>(_renderer->Texts().UploadMs()));
  }
  ++_frame;
}

}  // namespace webfront
