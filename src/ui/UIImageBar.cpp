/*
 * Turns a 0..1 value into a bar's horizontal offset and image alpha, measured against the width
 * taken in Awake.
 */
#include "ui/UIImageBar.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/TweenManager.h"

void UIImageBar::Awake() {
  _rect = GetComponent<engine::RectTransform>();
  _bar = GetComponent<engine::UIImage>();
  if (_rect) _startSize = _rect->sizeDelta.x;
}

// A width of 200 at 0.25 gives -150; values outside 0..1 are clamped first.
float UIImageBar::Offset(float startSize, float value) { return -startSize * (1 - std::clamp(value, 0.f, 1.f)); }

void UIImageBar::OnValueChanged(float value) {
  // A tween still running on the rect could overwrite the position set below.
  if (scene() && _rect) scene()->tweens().Kill(_rect->InstanceId());
  if (_rect) _rect->anchoredPosition.x = Offset(_startSize, value);
  if (_bar) _bar->color.a = value == 0.f ? 0.f : 1.f;
}
