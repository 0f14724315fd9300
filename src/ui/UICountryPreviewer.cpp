/*
 * Blends an image between a pale and a full palette colour by an intensity, tweening to the result
 * when there is a scene.
 */
#include "ui/UICountryPreviewer.h"

#include "engine/Scene.h"
#include "engine/TweenManager.h"

void UICountryPreviewer::Awake() { _image = GetComponent<engine::UIImage>(); }

void UICountryPreviewer::SetPalette(const ColorPalette& palette) {
  _baseColorMax = palette.SpawnerLevel0.Color;
  // A share of 0.4 moves white two fifths of the way to the full colour: a channel of 0.5 becomes
  // 0.8.
  _baseColorMin = engine::Color::Lerp(engine::Color::White(), _baseColorMax, PALE_SHARE);
  SetIntensity(_currentIntense);
}

engine::Color UICountryPreviewer::Target() const {
  return engine::Color::Lerp(_baseColorMin, _baseColorMax, _currentIntense);
}

void UICountryPreviewer::SetIntensity(float percent) {
  _currentIntense = percent;
  _currentColor = Target();
  // The intensity is already stored, so a later SetPalette can apply it once the image is found.
  if (!_image) return;
  _tint.Kill();
  if (!scene()) {
    _image->color = _currentColor;
    return;
  }
  engine::Ref<engine::UIImage> image = _image;
  _tint = scene()->tweens().To([image] { return image ? image->color : engine::Color::White(); },
                               [image](engine::Color c) { if (image) image->color = c; }, _currentColor, TINT_SECONDS,
                               image->Life());
}
