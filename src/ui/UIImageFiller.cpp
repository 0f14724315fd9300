/*
 * Maps a 0..1 value to a bar's width and image alpha, starting from the width it had in Awake.
 */
#include "ui/UIImageFiller.h"

#include <algorithm>

#include "engine/TemplateFieldReader.h"

void UIImageFiller::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_minMult", _minMult); }

void UIImageFiller::Awake() {
  _rect = GetComponent<engine::RectTransform>();
  _bar = GetComponent<engine::UIImage>();
  if (_rect) _startSize = _rect->sizeDelta.x;
}

// Interpolates from the minimum to the full width: 200 with a minimum of 0.15 at value 0.5 gives
// 30 + 170 * 0.5 = 115.
float UIImageFiller::Width(float startSize, float minMult, float value) {
  float v = std::clamp(value, 0.f, 1.f);
  return startSize * minMult + (startSize - startSize * minMult) * v;
}

void UIImageFiller::OnValueChanged(float value) {
  if (_rect) _rect->sizeDelta.x = Width(_startSize, _minMult, value);
  if (_bar) _bar->color.a = value == 0.f ? 0.f : 1.f;
}
