#pragma once
// One segment of the forces bar: a side's colour whose flexible width eases towards
// that side's unit count, so the segments share the bar in proportion to strength.
#include "battle/PlayerType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UIImage.h"
#include "engine/UILayoutElement.h"

namespace engine {
class TemplateFieldReader;
}

class UIPlayerUnitsFiller : public engine::ComponentT<UIPlayerUnitsFiller> {
 public:
  static constexpr float DEFAULT_FILL_SPEED = 10;

  UIPlayerUnitsFiller() { SetHooks(engine::HOOK_UPDATE); }

  void Awake() override;
  void Update() override;
  void ReadFields(engine::TemplateFieldReader& reader);

  ::PlayerType PlayerType() const { return _playerType; }
  float TargetAmount() const { return _targetAmount; }
  void Setup(::PlayerType playerType, engine::Color color, int count);
  void UpdateCount(int count) { _targetAmount = static_cast<float>(count); }
  // Removes the segment's object (at the end of the frame).
  void Destroy();

 private:
  float _fillSpeed = DEFAULT_FILL_SPEED;
  float _targetAmount = 0;
  ::PlayerType _playerType = ::PlayerType::Neutral;
  engine::Ref<engine::UIImage> _image;
  engine::Ref<engine::LayoutElement> _layoutElement;
};
