#pragma once
// One multiplier zone under the offline screen's needle: [from, to) of its 0..1 sweep.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UIText.h"

namespace engine {
class TemplateFieldReader;
}

class Section : public engine::ComponentT<Section> {
 public:
  Section() { SetHooks(0); }
  Section(const Section& other) : ComponentT(other), _mult(other._mult), _range(other._range) { SetHooks(0); }

  void Awake() override;
  void ReadFields(engine::TemplateFieldReader& reader);

  float Mult() const { return _mult; }
  engine::Vec2 Range() const { return _range; }
  bool Holds(float p) const { return _range.x <= p && p < _range.y; }

 private:
  float _mult = 2;
  engine::Vec2 _range{0, 1};
};
