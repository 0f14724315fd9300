#pragma once
// An authored tween played on demand: the object pulses (grows to `_scale` and back,
// over and over) to draw the eye. Run starts it from the beginning; Stop holds it
// where it is.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TweenEase.h"
#include "engine/TweenHandle.h"
#include "ui/UIElementAnimation.h"

namespace engine {
class TemplateFieldReader;
}

class TweenUIElementAnimation : public engine::ComponentT<TweenUIElementAnimation>, public UIElementAnimation {
 public:
  TweenUIElementAnimation() { SetHooks(0); }
  TweenUIElementAnimation(const TweenUIElementAnimation& other);

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }
  void ReadFields(engine::TemplateFieldReader& reader);

  void Run() override;
  void Stop() override;
  bool IsRunning() const { return _tween.IsActive(); }

 private:
  float _scale = 1.08f;
  float _duration = 0.6f;  // one way
  float _delay = 0;
  static constexpr engine::Ease EASE = engine::Ease::InOutSine;
  engine::TweenHandle _tween;
};
