/*
 * Builds the drawing parts once and runs them in a fixed order for each frame. Sizes are fitted
 * and transforms updated before anything is drawn, then the world goes down and the interface on
 * top of it. All the parts share one SDL renderer, sprite library and text cache.
 */
#include "frontend/sdl/SceneRenderer.h"

#include "engine/Camera.h"
#include "engine/UICanvas.h"
#include "engine/UIElementList.h"

namespace frontend {

namespace {
const engine::Color BARS{0.02f, 0.02f, 0.03f, 1};
}

// Members are built in the order the header declares them, and later ones keep hold of earlier
// ones; the fonts must stay declared before the text cache.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, engine::WorkerPool* workers)
    : _renderer(renderer),
      _sprites(renderer, workers),
      _textCache(renderer, _fonts),
      _painter(renderer),
      _text(_textCache, _sprites, _painter),
      _world(_painter, _sprites, _text),
      _ui(_painter, _sprites, _text) {}

void SceneRenderer::FitScene(engine::Scene& scene, const Viewport& viewport) {
  for (auto& camera : scene.FindObjectsOfType<engine::Camera>()) camera->SetScreenSize(viewport.Size());
  for (auto& canvas : scene.FindObjectsOfType<engine::Canvas>(true)) canvas->SetScreenSize(viewport.Size());
}

void SceneRenderer::Clear(const Viewport& viewport, engine::Color background) {
  SDL_RenderSetViewport(_renderer, nullptr);
  SDL_Color bars = ToSdlColor(BARS);
  SDL_SetRenderDrawColor(_renderer, bars.r, bars.g, bars.b, 255);
  SDL_RenderClear(_renderer);
  SDL_Rect area{viewport.x, viewport.y, viewport.width, viewport.height};
  SDL_RenderSetViewport(_renderer, &area);
  SDL_Color c = ToSdlColor(background);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
  // Drawing is now relative to the viewport, so the fill starts at 0, 0. Another SDL_RenderClear
  // would ignore the viewport and paint over the bars.
  SDL_Rect all{0, 0, viewport.width, viewport.height};
  SDL_RenderFillRect(_renderer, &all);
}

void SceneRenderer::Render(engine::Scene& scene, const Viewport& viewport) {
  scene.BringTransformsUpToDate();
  FitScene(scene, viewport);
  auto camera = scene.FindObjectOfType<engine::Camera>();
  // A scene without a camera gets a black background and no world, but its interface is still
  // drawn.
  Clear(viewport, camera ? camera->backgroundColor : engine::Color{0, 0, 0, 1});
  if (camera) _world.Draw(scene, *camera);
  _ui.Draw(engine::CollectUIElements(scene));
  _textCache.EndFrame();
}

}  // namespace frontend
