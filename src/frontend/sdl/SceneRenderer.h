#pragma once
// One frame of a scene on the renderer: bars around the viewport, the camera's
// background, the world, then the UI canvases. Owns the art and the fonts.
#include <memory>

#include "engine/Scene.h"
#include "frontend/sdl/FontLibrary.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/SpriteLibrary.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/TextDrawer.h"
#include "frontend/sdl/UIRenderer.h"
#include "frontend/sdl/Viewport.h"
#include "frontend/sdl/WorldRenderer.h"

namespace frontend {

class SceneRenderer {
 public:
  // `workers`, when given, paint the sprites side by side once Sprites().PaintInBackground().
  explicit SceneRenderer(SDL_Renderer* renderer, engine::WorkerPool* workers = nullptr);

  // The camera and every canvas learn the viewport's size (before input and drawing).
  static void FitScene(engine::Scene& scene, const Viewport& viewport);
  // Draws without presenting; the frame can be read back until it is presented.
  void Render(engine::Scene& scene, const Viewport& viewport);

  SpriteLibrary& Sprites() { return _sprites; }
  bool HasFonts() const { return _fonts.IsReady(); }

 private:
  void Clear(const Viewport& viewport, engine::Color background);

  SDL_Renderer* _renderer;
  SpriteLibrary _sprites;
  FontLibrary _fonts;
  TextCache _textCache;
  Painter _painter;
  TextDrawer _text;
  WorldRenderer _world;
  UIRenderer _ui;
};

}  // namespace frontend
