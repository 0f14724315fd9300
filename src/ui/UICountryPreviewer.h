#pragma once
// The tinted ground behind one building of the store preview: pale when the side has
// few fighters there, its full colour when all of them stand on it.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TweenHandle.h"
#include "engine/UIImage.h"
#include "skins/ColorPalette.h"

class UICountryPreviewer : public engine::ComponentT<UICountryPreviewer> {
 public:
  static constexpr float TINT_SECONDS = 0.2f;
  static constexpr float PALE_SHARE = 0.4f;  // how far the pale end leans from white

  UICountryPreviewer() { SetHooks(0); }
  UICountryPreviewer(const UICountryPreviewer& other) : ComponentT(other) { SetHooks(0); }

  void Awake() override;
  void OnDestroy() override { _tint.Kill(); }

  void SetPalette(const ColorPalette& palette);
  void SetIntensity(float percent);
  float Intensity() const { return _currentIntense; }
  // The colour the area heads for at intensity `x`.
  engine::Color Target() const;

 private:
  engine::Ref<engine::UIImage> _image;
  engine::Color _currentColor = engine::Color::White();
  engine::Color _baseColorMin = engine::Color::White();
  engine::Color _baseColorMax = engine::Color::White();
  float _currentIntense = 0;
  engine::TweenHandle _tint;
};
