#pragma once
// Draws the world through the scene's camera: sprite renderers, text labels, line
// renderers and particle bursts of active objects, by sorting order (then in scene
// order), in the viewport's pixels.
#include <vector>

#include "engine/Camera.h"
#include "engine/Scene.h"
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
  enum class Kind { Sprite, Text, Line, Particles };
  struct Item {
    int order = 0;
    size_t sequence = 0;
    Kind kind = Kind::Sprite;
    const engine::Component* component = nullptr;  // valid for this frame only
  };
  void Collect(const engine::GameObject& object, std::vector<Item>& items) const;
  void DrawItem(const Item& item, const engine::Camera& camera);
  void DrawSprite(const engine::Component& component, const engine::Camera& camera);
  void DrawText(const engine::Component& component, const engine::Camera& camera);
  void DrawLine(const engine::Component& component, const engine::Camera& camera);
  void DrawParticles(const engine::Component& component, const engine::Camera& camera);
  bool OnScreen(engine::Vec2 centre, float radius) const;

  Painter& _painter;
  SpriteLibrary& _sprites;
  TextDrawer& _text;
  engine::Vec2 _screen;
};

}  // namespace frontend
