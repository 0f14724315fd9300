/*
 * Tweens a shared float from the start number to the end one and writes it to the label at each
 * step. The tween carries the component's instance id, by which Stop finds it again.
 */
#include "ui/DigitUIElementAnimation.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"

// The copy starts from the authored delay, not from one set by SetDelay, and finds its own label
// in Awake.
DigitUIElementAnimation::DigitUIElementAnimation(const DigitUIElementAnimation& other)
    : ComponentT(other),
      _delay(other._delay),
      _from(other._from),
      _format(other._format),
      _duration(other._duration),
      _to(other._to),
      _currentDelay(other._delay) {
  SetHooks(0);
}

void DigitUIElementAnimation::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_delay", _delay).Field("_format", _format).Field("_duration", _duration);
  _currentDelay = _delay;
}

void DigitUIElementAnimation::Awake() { _text = GetComponent<engine::UIText>(); }

void DigitUIElementAnimation::OnDestroy() { Stop(); }

// Only the first "{0}" is replaced: "+{0}<sprite=0>" with 25 gives "+25<sprite=0>". A format
// without one comes back unchanged.
std::string DigitUIElementAnimation::Format(const std::string& format, int value) {
  std::string out = format;
  auto at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, std::to_string(value));
  return out;
}

void DigitUIElementAnimation::Write(int value) {
  if (_text) _text->SetText(Format(_format, value));
}

void DigitUIElementAnimation::Run() {
  Stop();
  // Shows the start number during the delay too.
  Write(_from);
  if (!scene()) {
    Write(_to);
    return;
  }
  // Shared by both lambdas, so it outlives this call.
  auto value = std::make_shared<float>(static_cast<float>(_from));
  engine::Ref<DigitUIElementAnimation> self(this);
  scene()->tweens()
      .To([value] { return *value; },
          [value, self](float v) {
            *value = v;
            if (self) self->Write(static_cast<int>(std::trunc(v)));
          },
          static_cast<float>(_to), _duration, Life())
      .SetDelay(_currentDelay)
      .SetId(InstanceId());
}

void DigitUIElementAnimation::Stop() {
  if (scene()) scene()->tweens().Kill(InstanceId());
}
