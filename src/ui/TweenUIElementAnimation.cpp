/*
 * Pulses the object's x and y scale with an endless back-and-forth tween, whose handle Stop uses
 * to end it. Disabling stops it too, and nothing here starts it again but Run.
 */
#include "ui/TweenUIElementAnimation.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/Transform.h"
#include "engine/TweenManager.h"

TweenUIElementAnimation::TweenUIElementAnimation(const TweenUIElementAnimation& other)
    : ComponentT(other), _scale(other._scale), _duration(other._duration), _delay(other._delay) {
  SetHooks(0);
}

void TweenUIElementAnimation::ReadFields(engine::TemplateFieldReader& reader) {
  reader.FieldInRange("_scale", _scale, 0.1f, 10.f)
      .FieldInRange("_duration", _duration, 0.01f, 60.f)
      .FieldInRange("_delay", _delay, 0.f, 60.f);
}

void TweenUIElementAnimation::Run() {
  Stop();
  engine::Transform* object = &transform();
  // Run may follow a Stop in mid-pulse; without this the new pulse would start from the leftover
  // size. At 1.08 and 0.6 seconds, a full pulse takes 1.2 seconds.
  object->SetLocalScale(engine::Vec3::One());
  if (!scene()) return;
  _tween = scene()->tweens()
               .To([object] { return object->localScale(); }, [object](engine::Vec3 s) { object->SetLocalScale(s); },
                   engine::Vec3{_scale, _scale, 1}, _duration, gameObject().Life())
               .SetEase(EASE)
               .SetDelay(_delay)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

void TweenUIElementAnimation::Stop() { _tween.Kill(); }
