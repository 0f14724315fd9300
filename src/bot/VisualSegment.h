#pragma once
// One segment of a simulated group in the bot debugger: a rectangle in its side's
// colour along the group's heading, with the number of fighters it holds.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace engine {
class TemplateFieldReader;
}

namespace Quarnel::Bot::V3 {

class VisualSegment : public engine::ComponentT<VisualSegment> {
 public:
  VisualSegment() { SetHooks(0); }

  // Width runs along the heading (`angle`, degrees about z), height across it.
  void Set(engine::Vec2 center, float angle, float height, float width, float amount, engine::Color color);

  // Without a set reference, the renderer on its own object (or below it) is used.
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  engine::Ref<engine::SpriteRenderer> _sprite;
  engine::Ref<engine::TextLabel> _text;
};

}  // namespace Quarnel::Bot::V3
