#include "battle/SimpleRotator.h"

#include "engine/FloatBits.h"
#include "engine/Scene.h"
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
  float step = time().deltaTime * _speed;
  // A turn about its own axes depends on nothing else, so it can wait while unseen.
  if (_space == Space::Self && scene()->unobserved()) return Defer(step);
  CatchUp();
  Turn(step, _space);
}

void SimpleRotator::Defer(float stepSeconds) {
  if (_pendingTurns > 0 && engine::FloatBits(stepSeconds) != engine::FloatBits(_pendingStep)) CatchUp();
  _pendingStep = stepSeconds;
  ++_pendingTurns;
}

void SimpleRotator::CatchUp() {
  for (; _pendingTurns > 0; --_pendingTurns) Turn(_pendingStep, Space::Self);
}

void SimpleRotator::Turn(float stepSeconds, Space space) {
  engine::Quat turn = TurnFor(stepSeconds);
  engine::Transform& t = transform();
  if (space == Space::Self)
    t.SetLocalRotation(t.localRotation() * turn);
  else
    t.SetRotation(turn * t.rotation());
}
