#pragma once
// The world through the scene's camera, in the order and places draw::WorldItems gives.
#include <vector>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "frontend/draw/WorldItems.h"
#include "frontend/web/WebTextDrawer.h"

namespace webfront {

class WorldDrawer {
 public:
  WorldDrawer(WebPainter& painter, SpriteBank& sprites, WebTextDrawer& text)
      : _painter(painter), _sprites(sprites), _text(text) {}
  void Draw(const engine::Scene& scene, const engine::Camera& camera);

 private:
  void DrawItem(const draw::WorldItem& item, const engine::Camera& camera);

  WebPainter& _painter;
  SpriteBank& _sprites;
  WebTextDrawer& _text;
  // Reused between frames.
  std::vector<draw::WorldItem> _items;
  std::vector<engine::Vec2> _points;
  std::vector<draw::ParticlePlacement> _particles;
};

}  // namespace webfront
