#pragma once
// Draws the world through the scene's camera, in the order and places draw::WorldItems
// gives (sprite renderers, text labels, line renderers and particle bursts), in the
// viewport's pixels.
#include <vector>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "frontend/draw/WorldItems.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/SpriteLibrary.h"
#include "frontend/sdl/TextDrawer.h"

namespace frontend {

class WorldRenderer {
 public:
  WorldRenderer(Painter& painter, SpriteLibrary& sprites, TextDrawer& text)
      : _painter(painter), _sprites(sprites), _text(text) {}

  void Draw(const engine::Scene& scene, const engine::Camera& camera);

 private:
  void DrawItem(const draw::WorldItem& item, const engine::Camera& camera);

  Painter& _painter;
  SpriteLibrary& _sprites;
  TextDrawer& _text;
  // Reused between frames.
  std::vector<draw::WorldItem> _items;
  std::vector<engine::Vec2> _points;
  std::vector<draw::ParticlePlacement> _particles;
};

}  // namespace frontend
