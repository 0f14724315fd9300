/*
 * Swings by tweening a shared set of Euler angles and turning the object to them at each step.
 * Awake must record the resting angles first, as every swing is measured from them. Both StartFx
 * forms and StopFx kill the running swing before they begin, so two never turn the object at once.
 */
#include "ui/SimpleNotifierPendulum.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/Transform.h"
#include "engine/TweenManager.h"

SimpleNotifierPendulum::SimpleNotifierPendulum(const SimpleNotifierPendulum& other)
    : ComponentT(other), _halfRotation(other._halfRotation), _duration(other._duration), _autoStart(other._autoStart) {
  SetHooks(0);
}

void SimpleNotifierPendulum::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_halfRotation", _halfRotation)
      .FieldInRange("_duration", _duration, 0.01f, 60.f)
      .Field("_autoStart", _autoStart);
}

void SimpleNotifierPendulum::Awake() {
  _neutral = transform().localRotation().EulerAngles();
  *_angles = _neutral;
}

void SimpleNotifierPendulum::Start() {
  if (_autoStart) StartFx();
}

// The angles are kept apart from the transform, so nothing has to be read back from a quaternion.
// The lambdas share ownership of them, while the transform is a bare pointer, so the tween is
// bound to the object's life.
engine::TweenHandle SimpleNotifierPendulum::TurnTo(engine::Vec3 angles, float duration) {
  auto state = _angles;
  engine::Transform* object = &transform();
  return scene()->tweens().To([state] { return *state; },
                              [state, object](engine::Vec3 a) {
                                *state = a;
                                object->SetLocalRotation(engine::Quat::Euler(a.x, a.y, a.z));
                              },
                              angles, duration, gameObject().Life());
}

void SimpleNotifierPendulum::StartFx() {
  if (!scene()) return;
  Kill();
  *_angles = _neutral - _halfRotation;
  transform().SetLocalRotation(engine::Quat::Euler(_angles->x, _angles->y, _angles->z));
  // With a rest of 0 and a half rotation of 8, z jumps to -8, then runs to 8 and back for ever.
  _swing = TurnTo(_neutral + _halfRotation, _duration).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

void SimpleNotifierPendulum::StartFx(float delay, int beats) {
  if (!scene()) return;
  Kill();
  auto sequence = scene()->tweens().Sequence(gameObject().Life());
  sequence.Append(TurnTo(_neutral - _halfRotation, EASE_IN_SECONDS));
  // Two beats give four turns: +8, -8, +8, -8. The even count ends on the side where it began.
  for (int i = 0; i < 2 * beats; ++i)
    sequence.Append(TurnTo(i % 2 == 0 ? _neutral + _halfRotation : _neutral - _halfRotation, _duration)
                        .SetEase(engine::Ease::InOutSine));
  sequence.Append(TurnTo(_neutral, EASE_IN_SECONDS));
  // The pause closes each round, so the first burst starts at once.
  sequence.AppendInterval(delay);
  sequence.SetLoops(-1);
  _swing = sequence;
}

void SimpleNotifierPendulum::StopFx() {
  Kill();
  *_angles = _neutral;
  transform().SetLocalRotation(engine::Quat::Euler(_neutral.x, _neutral.y, _neutral.z));
}

void SimpleNotifierPendulum::Kill() { _swing.Kill(); }
