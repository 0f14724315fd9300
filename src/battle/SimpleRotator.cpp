#include "battle/SimpleRotator.h"

#include "engine/FloatBits.h"
#include "engine/Time.h"
#include "engine/Transform.h"

engine::Quat SimpleRotator::TurnFor(float stepSeconds) {
  // Compared bit for bit, so a -0 step is not taken for a 0 one.
  if (!_turnKnown || engine::FloatBits(stepSeconds) != engine::FloatBits(_turnStep)) {
    engine::Vec3 step = _rotation * stepSeconds;
    _turn = engine::Quat::Euler(step.x, step.y, step.z);
    _turnStep = stepSeconds;
    _turnKnown = true;
  }
  return _turn;
}

void SimpleRotator::Update() {
  engine::Quat turn = TurnFor(time().deltaTime * _speed);
  engine::Transform& t = transform();
  if (_space == Space::Self)
    t.SetLocalRotation(t.localRotation() * turn);
  else
    t.SetRotation(turn * t.rotation());
}
