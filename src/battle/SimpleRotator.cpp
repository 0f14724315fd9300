#include "battle/SimpleRotator.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void SimpleRotator::Update() {
  engine::Vec3 step = _rotation * (time().deltaTime * _speed);
  engine::Quat turn = engine::Quat::Euler(step.x, step.y, step.z);
  engine::Transform& t = transform();
  if (_space == Space::Self)
    t.SetLocalRotation(t.localRotation() * turn);
  else
    t.SetRotation(turn * t.rotation());
}
