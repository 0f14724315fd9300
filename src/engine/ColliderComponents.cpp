/*
 * Keeps one physics collider per enabled component: OnEnable creates it through the subclass's
 * Create, LateUpdate moves it and OnDisable removes it. Layer, size, scale and offset are handed
 * to physics only in OnEnable, so a later change to them gets there by disabling and enabling
 * again. Position alone is followed from frame to frame.
 */
#include "engine/ColliderComponents.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"

namespace engine {

// The id and the remembered chain stay empty: the collider belongs to the original, and the copy
// gets its own in OnEnable.
Collider2DComponent::Collider2DComponent(const Collider2DComponent& other)
    : Component(other), offset(other.offset), followTransform(other.followTransform) {}

Vec2 Collider2DComponent::Position() const { return transform().position().xy(); }

float Collider2DComponent::ScaleX() const { return std::fabs(transform().lossyScale().x); }

Vec2 Collider2DComponent::Scale2() const {
  Vec3 s = transform().lossyScale();
  return {std::fabs(s.x), std::fabs(s.y)};
}

void Collider2DComponent::OnEnable() {
  // Forget the chain, so the first LateUpdate compares positions even if no transform was written
  // to since.
  _chainLength = 0;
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
  // The world position is a function of the chain's local values and parents alone.
  if (ChainUnchanged()) return;
  Physics2D& physics = scene()->physics();
  Vec2 position = Position();
  if (physics.Position(_id) != position) physics.SetPosition(_id, position);
  RememberChain();
}

bool Collider2DComponent::ChainUnchanged() const {
  if (_chainLength == 0) return false;
  const Transform* t = &transform();
  for (int i = 0; i < _chainLength; ++i, t = t->parent()) {
    const Link& link = _chain[static_cast<size_t>(i)];
    // An unchanged count also means the same parent: the next link is still alive.
    if (t != link.transform || t->changes() != link.changes) return false;
  }
  return t == nullptr;  // and no parent was added above the chain
}

void Collider2DComponent::RememberChain() {
  _chainLength = 0;
  int length = 0;
  for (const Transform* t = &transform(); t; t = t->parent(), ++length) {
    // Returning here leaves _chainLength at 0, which ChainUnchanged reports as changed.
    if (length == CHAIN_MEMORY) return;  // too deep: composed every time
    _chain[static_cast<size_t>(length)] = {t, t->changes()};
  }
  _chainLength = length;
}

ColliderId CircleCollider2D::Create(Physics2D& physics, Vec2 position) {
  // A circle takes the x scale alone: radius 0.5 under scale (2, 3) gives 1.
  return physics.AddCircle(gameObject().layer, position, radius * ScaleX(), gameObject().InstanceId());
}

ColliderId BoxCollider2D::Create(Physics2D& physics, Vec2 position) {
  Vec2 s = Scale2();
  return physics.AddBox(gameObject().layer, position, {size.x * s.x, size.y * s.y}, gameObject().InstanceId());
}

}  // namespace engine
