#pragma once
// Draws the world through the scene's camera, in the order and places draw::WorldItems
// gives (sprite renderers, text labels, line renderers and particle bursts), in the
// viewport's pixels. Both frontends draw it the same way through their own painter,
// sprite store and text drawer, so the walk is written once here.
#include <vector>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/UIRichText.h"
#include "frontend/draw/WorldItems.h"

namespace draw {

template <typename Painter, typename Sprites, typename Text>
class WorldItemPainter {
 public:
  WorldItemPainter(Painter& painter, Sprites& sprites, Text& text)
      : _painter(painter), _sprites(sprites), _text(text) {}

  void Draw(const engine::Scene& scene, const engine::Camera& camera) {
    CollectWorldItems(scene, _items);
    for (const auto& item : _items) DrawItem(item, camera);
  }

 private:
  void DrawItem(const WorldItem& item, const engine::Camera& camera) {
    switch (item.kind) {
      case WorldItemKind::Sprite: return DrawSprite(static_cast<const engine::SpriteRenderer&>(*item.component), camera);
      case WorldItemKind::Text: return DrawLabel(static_cast<const engine::TextLabel&>(*item.component), camera);
      case WorldItemKind::Line: return DrawLine(static_cast<const engine::LineRenderer&>(*item.component), camera);
      case WorldItemKind::Particles:
        return DrawParticles(static_cast<const engine::ParticleBurst&>(*item.component), camera);
    }
  }

  void DrawSprite(const engine::SpriteRenderer& renderer, const engine::Camera& camera) {
    SpritePlacement place;
    if (PlaceSprite(renderer, camera, place))
      _painter.DrawSprite(_sprites.Get(renderer.sprite), place.centre, place.size, place.degrees, renderer.color);
  }

  void DrawLabel(const engine::TextLabel& label, const engine::Camera& camera) {
    LabelPlacement place;
    if (PlaceLabel(label, camera, place))
      _text.Draw(engine::ParseRichText(label.text, label.color, label.bold), place.box, place.style);
  }

  void DrawLine(const engine::LineRenderer& line, const engine::Camera& camera) {
    float width = PlaceLine(line, camera, _points);
    _painter.DrawPolyline(_sprites.Get("ui/white"), _sprites.Get("circle"), _points, width, line.color);
  }

  void DrawParticles(const engine::ParticleBurst& burst, const engine::Camera& camera) {
    const auto& sprite = _sprites.Get(burst.sprite);
    PlaceParticles(burst, camera, _particles);
    for (const auto& p : _particles) _painter.DrawSprite(sprite, p.centre, {p.size, p.size}, 0, p.color);
  }

  Painter& _painter;
  Sprites& _sprites;
  Text& _text;
  // Reused between frames.
  std::vector<WorldItem> _items;
  std::vector<engine::Vec2> _points;
  std::vector<ParticlePlacement> _particles;
};

}  // namespace draw
