/*
 * Draws one frame in layers: the whole buffer in the bars' colour, the viewport in the camera's
 * background, then the world and the UI on top. Fit chooses the viewport and FitScene tells
 * cameras and canvases its size before anything is placed. World and UI share one batch, which is
 * begun with the viewport and flushed at the end.
 */
#include "frontend/web/WebRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/UICanvas.h"
#include "engine/UIElementList.h"

namespace webfront {

namespace {
constexpr float MIN_ASPECT = 9.f / 16.f;
constexpr float MAX_ASPECT = 16.f / 9.f;
const engine::Color BARS{0.02f, 0.02f, 0.03f, 1};
}  // namespace

WebViewport WebViewport::Fit(int w, int h) {
  // A canvas without area still gets a size of at least 1 by 1, so dividing by it stays possible.
  if (w <= 0 || h <= 0) return {0, 0, std::max(w, 1), std::max(h, 1)};
  float aspect = static_cast<float>(w) / static_cast<float>(h);
  if (aspect < MIN_ASPECT) {
    // A 1080 by 2400 buffer has aspect 0.45, below 0.5625, so the height becomes 1080 / 0.5625 =
    // 1920 with y = 240.
    int height = static_cast<int>(std::lround(static_cast<float>(w) / MIN_ASPECT));
    return {0, (h - height) / 2, w, height};
  }
  if (aspect > MAX_ASPECT) {
    int width = static_cast<int>(std::lround(static_cast<float>(h) * MAX_ASPECT));
    return {(w - width) / 2, 0, width, h};
  }
  return {0, 0, w, h};
}

// Members are built in declaration order, so the batch, sprites and textures must stay declared
// before the drawers that receive them.
WebRenderer::WebRenderer(std::vector<SpriteArt> art, SpriteBank::AliasResolver aliases)
    : _sprites(std::move(art), std::move(aliases)),
      _painter(_batch),
      _text(_textures, _sprites, _painter),
      _world(_painter, _sprites, _text),
      _ui(_painter, _sprites, _text) {}

void WebRenderer::FitScene(engine::Scene& scene, const WebViewport& viewport) {
  for (auto& camera : scene.FindObjectsOfType<engine::Camera>()) camera->SetScreenSize(viewport.Size());
  for (auto& canvas : scene.FindObjectsOfType<engine::Canvas>(true)) canvas->SetScreenSize(viewport.Size());
}

void WebRenderer::Render(engine::Scene& scene, const WebViewport& viewport, int bufferWidth, int bufferHeight) {
  scene.BringTransformsUpToDate();
  FitScene(scene, viewport);
  // glClear obeys the scissor, so the one left from the last frame has to be off for the bars to
  // cover the whole buffer.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, bufferWidth, bufferHeight);
  glClearColor(BARS.r, BARS.g, BARS.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  auto camera = scene.FindObjectOfType<engine::Camera>();
  engine::Color background = camera ? camera->backgroundColor : engine::Color{0, 0, 0, 1};
  // GL counts y from the bottom: with buffer height 2401, y 240 and height 1920 it is 241.
  int glY = bufferHeight - viewport.y - viewport.height;
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, glY, viewport.width, viewport.height);
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  _batch.Begin(viewport.x, glY, viewport.width, viewport.height);
  if (camera) _world.Draw(scene, *camera);
  _ui.Draw(engine::CollectUIElements(scene));
  _batch.Flush();
  _textures.EndFrame();
}

}  // namespace webfront
