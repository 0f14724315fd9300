#pragma once
// A label that counts from `_from` to `_to`, written with `_format` at every step
// (the number truncated toward zero); it ends showing `_to`.
#include <string>

#include "engine/Component.h"
#include "engine/TweenEase.h"
#include "engine/UIText.h"
#include "ui/UIElementAnimation.h"

namespace engine {
class TemplateFieldReader;
}

class DigitUIElementAnimation : public engine::ComponentT<DigitUIElementAnimation>, public UIElementAnimation {
 public:
  static constexpr const char* DEFAULT_FORMAT = "+{0}<sprite=0>";

  DigitUIElementAnimation() { SetHooks(0); }
  DigitUIElementAnimation(const DigitUIElementAnimation& other);

  void Awake() override;
  void OnDestroy() override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void Run() override;
  void Stop() override;
  void SetFrom(int value) { _from = value; }
  void SetTo(int value) { _to = value; }
  void SetDelay(float seconds) { _currentDelay = seconds; }
  void Reset() { _currentDelay = _delay; }
  void SetFormat(std::string format) { _format = std::move(format); }
  // "{0}" of the format replaced by the number.
  static std::string Format(const std::string& format, int value);

 private:
  void Write(int value);

  float _delay = 0;
  int _from = 0;
  std::string _format = DEFAULT_FORMAT;
  float _duration = 0.5f;
  int _to = 0;
  float _currentDelay = 0;
  engine::Ref<engine::UIText> _text;
};
