#include "engine/ColliderComponents.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"

namespace engine {

Collider2DComponent::Collider2DComponent(const Collider2DComponent& other)
    : Component(other), offset(other.offset), followTransform(other.followTransform) {}

Vec2 Collider2DComponent::Position() const { return transform().position().xy(); }

float Collider2DComponent::ScaleX() const { return std::fabs(transform().lossyScale().x); }

Vec2 Collider2DComponent::Scale2() const {
  Vec3 s = transform().lossyScale();
  return {std::fabs(s.x), std::fabs(s.y)};
}

void Collider2DComponent::OnEnable() {
  Physics2D& physics = scene()->physics();
  _id = Create(physics, Position());
  if (!_id.IsNone()) physics.SetOffset(_id, offset);
}

void Collider2DComponent::OnDisable() {
  if (!_id.IsNone() && scene()) scene()->physics().Remove(_id);
  _id = {};
}

void Collider2DComponent::LateUpdate() {
  if (!followTransform || _id.IsNone()) return;
  Physics2D& physics = scene()->physics();
  Vec2 position = Position();
  if (physics.Position(_id) != position) physics.SetPosition(_id, position);
}

ColliderId CircleCollider2D::Create(Physics2D& physics, Vec2 position) {
  return physics.AddCircle(gameObject().layer, position, radius * ScaleX(), gameObject().InstanceId());
}

ColliderId BoxCollider2D::Create(Physics2D& physics, Vec2 position) {
  Vec2 s = Scale2();
  return physics.AddBox(gameObject().layer, position, {size.x * s.x, size.y * s.y}, gameObject().InstanceId());
}

}  // namespace engine
