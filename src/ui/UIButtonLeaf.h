/*
 * Keeps the selected flag and one scale tween; selecting and deselecting set the flag, then
 * replace that tween.
 */
#pragma once
// A selectable button that grows while selected and shrinks back when deselected.
#include "engine/Component.h"
#include "engine/TweenHandle.h"

namespace engine {
class TemplateFieldReader;
}

class UIButtonLeaf : public engine::ComponentT<UIButtonLeaf> {
 public:
  static constexpr float DEFAULT_SCALE_FACTOR = 1.5f;
  static constexpr float DEFAULT_SCALE_DURATION = 0.5f;

  UIButtonLeaf() { SetHooks(0); }
  UIButtonLeaf(const UIButtonLeaf& other);

  void OnDisable() override;
  void ReadFields(engine::TemplateFieldReader& reader);

  bool IsSelected() const { return _isSelected; }
  void Select();
  void Deselect();

 private:
  void ScaleTo(float scale);

  // An absolute target on each axis, not a multiple of the scale the object had: 1.5 gives (1.5,
  // 1.5, 1.5).
  float _scaleFactor = DEFAULT_SCALE_FACTOR;
  float _scaleDuration = DEFAULT_SCALE_DURATION;
  bool _isSelected = false;
  engine::TweenHandle _scaleTween;
};
