#include "ui/UIPlayerUnitsFiller.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"

void UIPlayerUnitsFiller::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_fillSpeed", _fillSpeed); }

void UIPlayerUnitsFiller::Awake() {
  _image = GetComponent<engine::UIImage>();
  _layoutElement = GetComponent<engine::LayoutElement>();
}

void UIPlayerUnitsFiller::Setup(::PlayerType playerType, engine::Color color, int count) {
  _playerType = playerType;
  // Set up right after it is made, possibly under a sleeping bar: look the image up now.
  if (!_image) _image = GetComponent<engine::UIImage>();
  if (_image) _image->color = color;
  UpdateCount(count);
}

void UIPlayerUnitsFiller::Update() {
  if (!_layoutElement) return;
  // An unset width (negative) grows from nothing.
  float current = std::max(_layoutElement->flexibleWidth, 0.f);
  float k = engine::mathf::Clamp01(_fillSpeed * time().deltaTime);
  _layoutElement->flexibleWidth = engine::mathf::Lerp(current, _targetAmount, k);
}

void UIPlayerUnitsFiller::Destroy() {
  if (scene()) scene()->Destroy(gameObject());
}
