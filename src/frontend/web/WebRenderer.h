#pragma once
// One frame of a scene in the page's WebGL canvas: bars around the game's viewport,
// the camera's background, the world, then the UI canvases.
#include <vector>

#include "engine/Scene.h"
#include "frontend/web/UiDrawer.h"
#include "frontend/web/WorldDrawer.h"

namespace webfront {

// The part of the drawing buffer the game uses: all of it while its shape is between a
// 9:16 phone upright and a 16:9 one on its side, centred with bars beyond that.
struct WebViewport {
  int x = 0, y = 0, width = 0, height = 0;
  engine::Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  static WebViewport Fit(int bufferWidth, int bufferHeight);
};

class WebRenderer {
 public:
  WebRenderer(std::vector<SpriteArt> art, SpriteBank::AliasResolver aliases);

  static void FitScene(engine::Scene& scene, const WebViewport& viewport);
  void Render(engine::Scene& scene, const WebViewport& viewport, int bufferWidth, int bufferHeight);
  int DrawCalls() const { return _batch.DrawCalls(); }
  const TextTextures& Texts() const { return _textures; }

 private:
  QuadBatch _batch;
  SpriteBank _sprites;
  TextTextures _textures;
  WebPainter _painter;
  WebTextDrawer _text;
  WorldDrawer _world;
  UiDrawer _ui;
};

}  // namespace webfront
