/*
 * Draws one piece of a simulated group by writing its colour, size, number and pose into a sprite,
 * a label and the transform. Either reference may be empty, in which case that part is skipped.
 */
#include "bot/VisualSegment.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::Bot::V3 {

void VisualSegment::Set(engine::Vec2 center, float angle, float height, float width, float amount,
                        engine::Color color) {
  if (_sprite) {
    // Only the hue follows the side; the sprite keeps its own alpha.
    _sprite->color = color.WithAlpha(_sprite->color.a);
    _sprite->size = {width, height};
  }
  if (_text) _text->text = fmt::format("{}", amount);
  transform().SetRotation(engine::Quat::Euler(0, 0, angle));
  transform().SetPosition({center.x, center.y, 0});
}

void VisualSegment::Awake() {
  if (!_sprite) _sprite = GetComponent<engine::SpriteRenderer>();
}

void VisualSegment::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_sprite);
  map.RemapInPlace(_text);
}

void VisualSegment::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_sprite", _sprite).Field("_text", _text); }

}  // namespace Quarnel::Bot::V3
