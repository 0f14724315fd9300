#pragma once
// The world through the scene's camera: sprite renderers, text labels, line renderers
// and particle bursts of active objects, by sorting order (then scene order).
#include <vector>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "frontend/web/WebTextDrawer.h"

namespace webfront {

class WorldDrawer {
 public:
  WorldDrawer(WebPainter& painter, SpriteBank& sprites, WebTextDrawer& text)
      : _painter(painter), _sprites(sprites), _text(text) {}
  void Draw(const engine::Scene& scene, const engine::Camera& camera);

 private:
  enum class Kind { Sprite, Text, Line, Particles };
  struct Item {
    int order = 0;
    Kind kind = Kind::Sprite;
    const engine::Component* component = nullptr;  // valid for this frame only
  };
  void Collect(const engine::GameObject& object);
  void DrawItem(const Item& item, const engine::Camera& camera);
  void DrawSprite(const engine::Component& component, const engine::Camera& camera);
  void DrawLabel(const engine::Component& component, const engine::Camera& camera);
  void DrawLine(const engine::Component& component, const engine::Camera& camera);
  void DrawParticles(const engine::Component& component, const engine::Camera& camera);
  bool OnScreen(engine::Vec2 centre, float radius) const;

  WebPainter& _painter;
  SpriteBank& _sprites;
  WebTextDrawer& _text;
  engine::Vec2 _screen;
  std::vector<Item> _items;  // reused between frames
  std::vector<engine::Vec2> _points;
};

}  // namespace webfront
