/*
 * Draws the scene's world items in the order CollectWorldItems lists them. For each item a draw::
 * helper turns the component and the camera into a placement on the screen, which then goes to the
 * painter or the text drawer. The item, point and particle lists are members refilled on use, so
 * their contents are just scratch data.
 */
#include "frontend/web/WorldDrawer.h"

namespace webfront {

using draw::WorldItemKind;

void WorldDrawer::Draw(const engine::Scene& scene, const engine::Camera& camera) {
  draw::CollectWorldItems(scene, _items);
  for (const auto& item : _items) DrawItem(item, camera);
}

void WorldDrawer::DrawItem(const draw::WorldItem& item, const engine::Camera& camera) {
  switch (item.kind) {
    case WorldItemKind::Sprite: {
      // The cast is unchecked here and in the other cases: an item's kind must match its
      // component's real type.
      const auto& renderer = static_cast<const engine::SpriteRenderer&>(*item.component);
      draw::SpritePlacement place;
      if (draw::PlaceSprite(renderer, camera, place))
        _painter.DrawSprite(_sprites.Get(renderer.sprite), place.centre, place.size, place.degrees, renderer.color);
      return;
    }
    case WorldItemKind::Text: {
      const auto& label = static_cast<const engine::TextLabel&>(*item.component);
      draw::LabelPlacement place;
      if (draw::PlaceLabel(label, camera, place))
        _text.Draw(engine::ParseRichText(label.text, label.color, label.bold), place.box, place.style);
      return;
    }
    case WorldItemKind::Line: {
      const auto& line = static_cast<const engine::LineRenderer&>(*item.component);
      // PlaceLine fills _points and returns the width to draw them with, so it has to run before
      // DrawPolyline.
      float width = draw::PlaceLine(line, camera, _points);
      _painter.DrawPolyline(_sprites.Get("ui/white"), _sprites.Get("circle"), _points, width, line.color);
      return;
    }
    case WorldItemKind::Particles: {
      const auto& burst = static_cast<const engine::ParticleBurst&>(*item.component);
      // Looked up once per burst, as all its particles share the sprite.
      const WebSprite& sprite = _sprites.Get(burst.sprite);
      draw::PlaceParticles(burst, camera, _particles);
      for (const auto& p : _particles) _painter.DrawSprite(sprite, p.centre, {p.size, p.size}, 0, p.color);
      return;
    }
  }
}

}  // namespace webfront
